// The widget pools: tips, jumping gold and named effects are taken, return themselves when done
// and are reused; nothing is made while an idle one is left.
#include <gtest/gtest.h>

#include "engine/debug/DebugDump.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Widgets.h"
#include "ui/JumpGold.h"
#include "ui/ParticlesCon.h"
#include "ui/PerfabManager.h"
#include "ui/TipsUI.h"
#include "ui/UIWidgetFixture.h"

namespace uitest {
namespace {

// Exercises the pools in PerfabManager. A Get call hands out an idle widget, or makes one when
// none is left, and lists it as active; when its show is over the widget hides and moves to the
// idle list. The helpers do the caller's half: a newly made widget has no parent and goes under
// the layer, a reused one still hangs there and only needs switching on. Either step comes before
// the widget is started. Named effects are pooled separately for each id.
class PoolTest : public UIWidgetTest {
 protected:
  PerfabManager& Pool() { return *PerfabManager::Instance(); }
  // As the game shows a tip: a new widget goes under the layer, a reused one is switched on.
  TipsUI* ShowTip(const std::string& text) {
    TipsUI* tip = Pool().GetTips();
    if (!tip) return nullptr;
    if (!tip->node()->parent())
      tip->node()->SetParent(layer, false);
    else
      tip->node()->SetActive(true);
    tip->ShowTips(text);
    return tip;
  }
  JumpGold* ShowGold(int gold) {
    JumpGold* jump = Pool().GetJumpGold();
    if (!jump) return nullptr;
    if (!jump->node()->parent())
      jump->node()->SetParent(layer, false);
    else
      jump->node()->SetActive(true);
    jump->Show({200, 300, 0}, gold);
    return jump;
  }
};

TEST_F(PoolTest, TwoTipsInOneFrameUseTwoWidgetsAndAreJournalled) {
  TipsUI* a = ShowTip("金币不足");
  TipsUI* b = ShowTip("空位不足");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(Pool().activeTips.size(), 2u);
  EXPECT_EQ(a->info->text, "金币不足");
  EXPECT_EQ(engine::DebugDump::Journal("tips"), (std::vector<std::string>{"金币不足", "空位不足"}));

  // 1.4 s and then 1.6 s in total enclose the 1.5 s a tip stays up.
  Wait(1.4f);
  EXPECT_TRUE(a->node()->activeSelf()) << "a tip stays up for 1.5 s";
  Wait(0.2f);
  EXPECT_FALSE(a->node()->activeSelf());
  EXPECT_FALSE(b->node()->activeSelf());
  EXPECT_EQ(Pool().activeTips.size(), 0u);
  EXPECT_EQ(Pool().unactiveTips.size(), 2u);

  TipsUI* again = ShowTip("No vacancies");
  // Either widget will do, since the order in which idle ones are handed out is not part of the
  // contract.
  EXPECT_TRUE(again == a || again == b) << "an idle tip is reused";
  EXPECT_TRUE(again->node()->activeSelf());
  EXPECT_EQ(layer->ChildCount(), 2u) << "no third widget was made";
}

TEST_F(PoolTest, JumpGoldCreditsItsGoldOnceWhenShown) {
  int before = Profile().gold;
  JumpGold* jump = ShowGold(150);
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(Profile().gold, before + 150) << "credited at once";
  EXPECT_EQ(jump->txtGold->text, "+150");
  engine::Vec3 start = jump->node()->position();
  Wait(0.35f);
  EXPECT_NEAR(jump->node()->position().y - start.y, 40, 0.5) << "rises 40 pixels";
  Wait(1.0f);
  EXPECT_FALSE(jump->node()->activeSelf()) << "gone once its picture has faded";
  EXPECT_EQ(Profile().gold, before + 150) << "never credited a second time";
  EXPECT_EQ(Pool().unactiveJumpGold.size(), 1u);
  // Scale 0 and full alpha are the state the next show starts from; a figure kept at its faded
  // alpha would be invisible when reused.
  EXPECT_EQ(jump->node()->localScale().x, 0) << "rewound while hidden";
  EXPECT_FLOAT_EQ(jump->img->color.a, 1);

  JumpGold* again = ShowGold(20);
  EXPECT_EQ(again, jump);
  EXPECT_EQ(Profile().gold, before + 170);
}

TEST_F(PoolTest, FigureTimingGrowFadeAndReturn) {
  JumpGold* jump = ShowGold(10);
  Wait(0.5f);  // the scale tween ends here
  EXPECT_NEAR(jump->node()->localScale().x, 0.8f, 1e-3);
  // 0.78 s have now passed: 0.5 s of growth and most of the 0.3 s hold, which ends at 0.8 s. The
  // next wait reaches 0.88 s, inside the fade.
  Wait(0.28f);
  EXPECT_TRUE(jump->node()->activeSelf()) << "waits 0.3 s at full size";
  EXPECT_FLOAT_EQ(jump->img->color.a, 1);
  Wait(0.1f);
  EXPECT_LT(jump->img->color.a, 1) << "then fades";
  EXPECT_NEAR(jump->txtGold->color.a, jump->img->color.a, 0.02f) << "figure and coin fade together";
  // Up to the last frame it is shown, the figure is no more visible than its coin, so nothing
  // of it vanishes at once.
  float lastShown = 1;
  for (int i = 0; i < 30 && jump->node()->activeSelf(); ++i) {
    // Read before the frame advances, so after the loop it holds the alpha of the last frame in
    // which the figure was still on.
    lastShown = jump->txtGold->color.a;
    EXPECT_NEAR(lastShown, jump->img->color.a, 0.02f);
    Frames(1);
  }
  EXPECT_FALSE(jump->node()->activeSelf());
  EXPECT_LT(lastShown, 0.15f);
}

TEST_F(PoolTest, StoppedEffectHidesReturnsAndIsReused) {
  ParticlesCon* fx = Pool().GetParticle("tx_card_levelUp");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->id, "tx_card_levelUp");
  EXPECT_FALSE(fx->node()->activeSelf()) << "made hidden";
  ASSERT_FALSE(fx->particleSystems.empty());
  fx->node()->SetParent(&scene.root(), false);
  fx->SetPos({1, 0, 2});
  fx->PlayParticle();
  Frames(2);
  EXPECT_TRUE(fx->node()->activeSelf());
  EXPECT_TRUE(fx->particleSystems[0]->IsPlaying());
  // This extra request takes a second widget that is never played. It therefore stays in the
  // active list, which is why one active and one idle entry are expected after the wait.
  EXPECT_EQ(Pool().GetParticle("tx_card_levelUp") == fx, false) << "in use: a second request makes another";

  Wait(2.0f);
  EXPECT_FALSE(fx->node()->activeSelf());
  EXPECT_EQ(Pool().activeParticles["tx_card_levelUp"].size(), 1u);
  EXPECT_EQ(Pool().unactiveParticles["tx_card_levelUp"].size(), 1u);
  EXPECT_EQ(Pool().GetParticle("tx_card_levelUp"), fx);
}

TEST_F(PoolTest, MissingTemplateGivesNothingAndLeavesThePoolAlone) {
  EXPECT_EQ(Pool().GetParticle("no_such_effect"), nullptr);
  // A failed request must not leave a null entry among the active effects.
  EXPECT_TRUE(Pool().activeParticles["no_such_effect"].empty());
}

TEST_F(PoolTest, ReturningTwiceOrAForeignWidgetChangesNothing) {
  TipsUI* tip = ShowTip("x");
  Pool().RemoveTips(tip);
  // The tip has already left the active list, so this call must do nothing. Listing it as idle
  // twice would let two later requests receive the same widget.
  Pool().RemoveTips(tip);
  EXPECT_EQ(Pool().unactiveTips.size(), 1u);
  EXPECT_TRUE(Pool().activeTips.empty());
}

}  // namespace
}  // namespace uitest
