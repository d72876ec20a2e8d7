// Every layout and effect file of the interface loads, and the screens carry the widget names
// scenario scripts and the tutorial address them by.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "ui/UIWidgetFixture.h"

namespace uitest {
namespace {

class TemplatesTest : public UIWidgetTest {};

TEST_F(TemplatesTest, EveryFileLoadsWithoutErrors) {
  // The capture opens before the first load, so it sees whatever loading and building write to the
  // log.
  engine::LogCapture log;
  for (const char* path :
       {"UI/MainUI", "UI/ComposeUI", "UI/RewardUI", "UI/LuckUI", "UI/jumpGold", "UI/tips", "UI/goldFly",
        "UI/heroInfoItem", "UI/btnHeroSkillItem", "UI/showModelCard", "Perfabs/particle/tx_card_levelUp",
        "Perfabs/particle/tx_card_nearly", "Perfabs/particle/boom", "Perfabs/particle/dark_hit",
        "Perfabs/particle/frost_hit", "Perfabs/particle/magic_hit"}) {
    auto tmpl = engine::Resources::LoadTemplate(path);
    EXPECT_NE(tmpl, nullptr) << path;
    // A missing file is reported and skipped rather than dereferenced, so one run names every path
    // that fails.
    if (tmpl) {
      // The built tree is dropped at once and never joins the scene: this checks that it can be
      // built, not how it behaves.
      EXPECT_NE(tmpl->Build(), nullptr) << path;
    }
  }
  // A file can give a tree and still log an error on the way, which the null checks above would
  // miss. Lower levels such as warnings do not fail the test.
  for (const engine::LogLine& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(TemplatesTest, ScreensCarryTheirWidgetNames) {
  // The names are matched as the layouts spell them, "btnClode" and "btnAngain" included. Changing
  // a spelling here without changing the layout makes the lookup fail.
  struct Screen {
    const char* path;
    std::vector<const char*> names;
  } screens[] = {
      {"UI/MainUI",
       {"txtGold",          "txtDiamond",    "txtNewCardCost", "txtLevelNum", "txtTips",     "btnStartGame",
        "btnGetNewCard",    "btnHero",       "btnTask",        "btnShop",     "btnGacha",    "btnSigin",
        "btnAddGold",       "btnAddDdamond", "btnSet",         "btnBox",      "barBox",      "boxGet",
        "buyCardRedPoingt", "taskRedPoingt", "moveShow",       "goldIcon",    "btnMusicSet", "btnSharkSet",
        "imgSetShow",       "imgNoMusic",    "imgNoShark"}},
      {"UI/ComposeUI",
       {"btnClode", "imgRotate", "imgCardLeft", "imgCardMiddle", "imgCardRight", "imgModelL", "imgModelM", "imgModelR",
        "imgName", "txtLevel", "txtHpNum", "txtHpAdd", "txtAttackNum", "txtAttackAdd", "delayShow"}},
      {"UI/RewardUI", {"txtNewCardCost", "rewardCard", "luckBar", "imgRotate", "btnClose", "btnAngain"}},
      {"UI/LuckUI", {"card1", "card2", "card3", "btnClose", "btnGet"}},
  };
  for (const Screen& s : screens) {
    auto tree = engine::Resources::LoadTemplate(s.path)->Build();
    // A null tree ends the test, since the lookups below would dereference it. A missing name only
    // marks a failure, so one run lists all the names that are lacking.
    ASSERT_NE(tree, nullptr) << s.path;
    for (const char* name : s.names) EXPECT_NE(tree->FindDeep(name), nullptr) << s.path << " lacks " << name;
  }
}

}  // namespace
}  // namespace uitest
