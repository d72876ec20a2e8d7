// The battle's pooled widgets: hero information bars and hero skill buttons.
#include <gtest/gtest.h>

#include "battle/BasicSoldier.h"
#include "ui/BtnClick.h"
#include "ui/BtnHeroItem.h"
#include "ui/HeroInfoItem.h"
#include "ui/PerfabManager.h"
#include "ui/ScreenFixture.h"

namespace uitest {
namespace {

// Takes widgets from the shared pool, binds them to a hero and returns them, checking that a
// returned widget is the next one handed out. Bars are set up from a kind name and a side, buttons
// from a live soldier that then points back at its button. Because widgets are reused, their setup
// has to overwrite whatever the previous user left.
class BattleWidgetsTest : public ScreenTest {
 protected:
  PerfabManager& Pool() { return *PerfabManager::Instance(); }
};

TEST_F(BattleWidgetsTest, InformationBarsTakeTheirLookFromTheKindAndSide) {
  HeroInfoItem* bar = Pool().GetHeroInfo();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->node()->parent(), G().goldShowUI.get()) << "new bars live on the gold layer";
  struct Case {
    const char* kind;
    bool blue;
    const char* fill;
    float scale;
  } cases[] = {{"hero_blade", true, "Texture/UI/hero_hp_b", 1},
               {"hero_blade", false, "Texture/UI/hero_hp_r", 1},
               {"boss_warlord", true, "Texture/UI/icon_hp_boss", 1.2f},
               {"boss_warlord", false, "Texture/UI/icon_hp_boss", 1.2f}};
  // One bar passes through all four rows, so the boss scale of 1.2 has to replace the 1 set before
  // it.
  for (const Case& c : cases) {
    bar->InitItem(c.kind, c.blue);
    EXPECT_EQ(bar->imgHpBar->sprite, c.fill) << c.kind << " " << c.blue;
    EXPECT_FLOAT_EQ(bar->node()->localScale().x, c.scale);
  }
  bar->InitItem("hero_blade", true);
  EXPECT_FLOAT_EQ(bar->totalHp, 2100);
  EXPECT_FLOAT_EQ(bar->skillCd, 5);
  // Half of the 2100 total gives a fill of 0.5. Values outside the range are clamped: -10 gives 0,
  // and 7.5 against a cooldown of 5 gives 1, not 1.5.
  bar->SetHpBar(1050);
  EXPECT_FLOAT_EQ(bar->imgHpBar->fillAmount, 0.5f);
  bar->SetHpBar(-10);
  EXPECT_FLOAT_EQ(bar->imgHpBar->fillAmount, 0);
  bar->SetSkillBar(7.5f);
  EXPECT_FLOAT_EQ(bar->imgSkillBar->fillAmount, 1);

  Pool().RemoveHeroInfo(bar);
  EXPECT_FALSE(bar->node()->activeSelf());
  EXPECT_EQ(Pool().GetHeroInfo(), bar) << "reused and shown again";
  EXPECT_TRUE(bar->node()->activeSelf());
}

TEST_F(BattleWidgetsTest, SkillButtonBindsToItsHeroAndHidesWhenPressed) {
  BtnHeroItem* button = Pool().GetBtnHeroSkill();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->node()->parent(), nullptr) << "the battle display places it";
  button->node()->SetParent(G().topShowUI.get(), false);
  EXPECT_TRUE(button->node()->activeSelf());
  // The button reads its cooldown from a soldier, so a real one is created before binding.
  BasicSoldier* hero = G().CreatSoldierSingleton("hero_blade", {0, 0, -30}, true, G().bulletParent.get());
  ASSERT_NE(hero, nullptr);
  button->InitItem(hero);
  EXPECT_FLOAT_EQ(button->skillCd, 5);
  EXPECT_EQ(hero->btnHeroItem.get(), button);
  EXPECT_FALSE(button->imgSkillBar->node()->activeSelf());
  Frames(1);
  Click(button->btn.get());
  EXPECT_FALSE(button->node()->activeSelf()) << "a press hides the button whether the skill fired or not";

  // Hiding by a press does not return the button to the pool; this call does, and the next request
  // gets the same object.
  Pool().RemoveBtnHeroSkill(button);
  EXPECT_EQ(Pool().unactiveBtnHeroSkill.size(), 1u);
  EXPECT_EQ(Pool().GetBtnHeroSkill(), button);
  EXPECT_TRUE(button->node()->activeSelf());
}

}  // namespace
}  // namespace uitest
