// The reward panel and its tiles, and lifting a widget above overlays.
#include <gtest/gtest.h>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/ui/UIRect.h"
#include "meta/NorRewardItem.h"
#include "meta/RewardFixture.h"
#include "meta/RewardNorUI.h"
#include "ui/MainUI.h"

namespace rewardtest {
namespace {

// The tests build reward lines with Line, pass them to ShowNorRewardUI and read the tiles in
// listRewItem. Tiles are kept from one call to the next, so a second list shows whether anything
// of the first is left behind. The last two tests raise a main-screen button with
// ShowHightLightBtn and lower it again with HideHightLightBtn. The sprite lookup is shared state,
// so it is replaced in SetUp and cleared in TearDown.
class RewardPanelTest : public RewardTest {
 protected:
  RewardNorUI& Panel2() { return *G().rewardNorUI.get(); }
  static GetBoxVo Line(int type, const std::string& id, int value) {
    GetBoxVo v;
    v.type = type;
    v.id = id;
    v.Value = value;
    return v;
  }
  // A soldier card of the given level from the configuration.
  static std::string SoldierOfLevel(int level) {
    // The first match in configuration order wins; an empty id means that no soldier has this
    // level, which callers must check.
    for (const auto& card : GameDateManager::Instance()->GetCardDic())
      if (card->type == SoldierType::Soldier && card->level == level) return card->id;
    return "";
  }
  // at() throws for a tile that was never made, where plain indexing would read past the list.
  NorRewardItem& Tile(size_t k) { return *Panel2().listRewItem.at(k).get(); }
  // Every texture path names a picture, as the sprite table makes it in the game.
  void SetUp() override {
    RewardTest::SetUp();
    // Installed after the base set-up, so nothing done during the boot can replace it. rfind from
    // position 0 tests for the prefix only.
    GameUtils::SetSpriteLookup([](const std::string& name) { return name.rfind("Texture/", 0) == 0; });
  }
  void TearDown() override {
    GameUtils::SetSpriteLookup(nullptr);
    RewardTest::TearDown();
  }
};

TEST_F(RewardPanelTest, AShorterListRefillsTheFirstTilesAndHidesTheRest) {
  G().ShowNorRewardUI({Line(RewardType::Gold, "gold", 500), Line(RewardType::Diamons, "diamond", 20),
                       Line(RewardType::Gold, "gold", 1), Line(RewardType::Gold, "gold", 2)});
  ASSERT_TRUE(Shown(G().rewardNorUI));
  ASSERT_EQ(Panel2().listRewItem.size(), 4u);
  // The kinds change places as well: tile 0 turns from gold to diamonds, so its coin has to be
  // switched off and its name picture changed.
  G().ShowNorRewardUI({Line(RewardType::Diamons, "diamond", 1500), Line(RewardType::Gold, "gold", 7)});
  // Spare tiles are hidden and kept for a longer list, so the count does not shrink.
  EXPECT_EQ(Panel2().listRewItem.size(), 4u);
  EXPECT_TRUE(Shown(Tile(0).node()));
  EXPECT_TRUE(Shown(Tile(1).node()));
  EXPECT_FALSE(Shown(Tile(2).node()));
  EXPECT_FALSE(Shown(Tile(3).node()));
  EXPECT_EQ(Tile(0).txtAddValue->text, "+1.50k");
  EXPECT_EQ(Tile(0).imgName->sprite, "Texture/UI/txt_zuanshi");
  EXPECT_TRUE(Shown(Tile(0).imgDiamon));
  EXPECT_FALSE(Shown(Tile(0).imgGold));
  EXPECT_EQ(Tile(1).imgName->sprite, "Texture/UI/txt_jinbi");
  Click(Panel2().btnGet.get());
  EXPECT_FALSE(Shown(G().rewardNorUI));
}

TEST_F(RewardPanelTest, ATilesNameAmountAndIconDoNotOverlap) {
  G().ShowNorRewardUI({Line(RewardType::Gold, "gold", 3000), Line(RewardType::Diamons, "diamond", 30)});
  for (size_t k = 0; k < 2; ++k) {
    NorRewardItem& t = Tile(k);
    // The handles point to different widget types, hence the generic lambda; the template keyword
    // is needed because the node's type depends on the argument.
    auto rect = [](auto& handle) { return handle->node()->template GetComponent<engine::UIRect>()->ScreenRect(); };
    engine::Rect name = rect(t.imgName), amount = rect(t.txtAddValue);
    // Tile 0 holds the gold line and tile 1 the diamonds, and each shows only its own icon.
    engine::Rect icon = k == 0 ? rect(t.imgGold) : rect(t.imgDiamon);
    engine::Rect tile = t.node()->GetComponent<engine::UIRect>()->ScreenRect();
    EXPECT_FALSE(name.Overlaps(amount)) << k;
    EXPECT_FALSE(name.Overlaps(icon)) << k;
    EXPECT_GE(amount.y, tile.y) << "the amount stays inside its tile";
  }
}

TEST_F(RewardPanelTest, StarsShowOnlyOnSoldierLines) {
  std::string five = SoldierOfLevel(5), two = SoldierOfLevel(2);
  ASSERT_FALSE(five.empty());
  ASSERT_FALSE(two.empty());
  std::string hero = Profile().CanBuyHeroList().front();
  G().ShowNorRewardUI({Line(RewardType::Solider, five, 1), Line(RewardType::Solider, two, 1)});
  NorRewardItem& a = Tile(0);
  EXPECT_TRUE(Shown(a.moreStar.get()));
  // A level 5 soldier gets a number beside a single star in place of the row, so Star1 to Star3
  // must stay hidden; level 2 still uses its own star node.
  EXPECT_EQ(a.txtStar->text, "5-");
  EXPECT_FALSE(Shown(a.Star1.get()) || Shown(a.Star2.get()) || Shown(a.Star3.get()));
  EXPECT_TRUE(Shown(a.imgShowModel));
  EXPECT_TRUE(Shown(Tile(1).Star2.get()));
  // The same tiles reused for lines that are not soldiers keep no stars.
  G().ShowNorRewardUI({Line(RewardType::Hero, hero, 1), Line(RewardType::Gold, "gold", 9)});
  for (size_t k = 0; k < 2; ++k) {
    NorRewardItem& t = Tile(k);
    EXPECT_FALSE(Shown(t.moreStar.get()) || Shown(t.Star1.get()) || Shown(t.Star2.get()) || Shown(t.Star3.get())) << k;
  }
  // A hero line has a filmed model like a soldier's but no stars, so the two are switched
  // separately.
  EXPECT_TRUE(Shown(Tile(0).imgShowModel));
  EXPECT_FALSE(Shown(Tile(1).imgShowModel));
}

TEST_F(RewardPanelTest, AHighlightedButtonTakesPressesThroughAnOverlay) {
  G().ShowNorRewardUI({Line(RewardType::Gold, "gold", 5)});
  BtnClick* box = G().mainUI->btnBox.get();
  // Tips are compared with this count, so any shown earlier do not matter.
  size_t tips = Tips().size();
  Click(box);
  EXPECT_EQ(Tips().size(), tips) << "the panel's dim takes the press";
  G().ShowHightLightBtn(box->node());
  Click(box);
  // This must stop the test on failure, since back() on an empty list is undefined.
  ASSERT_EQ(Tips().size(), tips + 1);
  EXPECT_EQ(Tips().back(), "无法打开！");
  // Lowering the button puts it under the dim again, so the next press adds no tip.
  G().HideHightLightBtn(box->node());
  Click(box);
  EXPECT_EQ(Tips().size(), tips + 1);
}

TEST_F(RewardPanelTest, AHighlightedWidgetDrawsInItsOwnSortingOrderUntilLowered) {
  engine::Node* button = G().mainUI->btnStartGame->node();
  G().ShowHightLightBtn(button);
  auto* canvas = button->GetComponent<engine::Canvas>();
  // The same pointer is read again after lowering, so the canvas has to stay on the node with its
  // override switched off.
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->EffectiveSortingOrder(), 1);
  G().HideHightLightBtn(button);
  EXPECT_FALSE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 0);
}

}  // namespace
}  // namespace rewardtest
