// The settlement after a battle, through the buttons a player presses: outcome, level, gold,
// the box bar and the level-group bar with its marks, the settlement box, the plain exit with
// its coin flight and the doubling through a rewarded video (paid once, and only while the
// settlement is current).
#include <gtest/gtest.h>

#include "config/KeyCodes.h"
#include "core/MathUtils.h"
#include "engine/console/DebugConsole.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ProfileDatabase.h"
#include "meta/RewardFixture.h"
#include "profile/ProfileStorage.h"
#include "services/NetworkAds.h"
#include "ui/MyBar.h"

namespace rewardtest {
namespace {

// Takes the settlement from entry to exit: a test prepares the profile, enters with an outcome and
// usually a gold amount, waits or presses, then reads back both widgets and profile. Entry changes
// the profile at once, while after a win the bars and buttons catch up over time, so checks made
// right after EnterSettlement and after FinishWinAnimation see different stages. A loss has no
// animation, which lets the doubling tests press a button immediately. Level and box values have
// to be set before EnterSettlement, because entry works from them.
class SettlementTest : public RewardTest {
 protected:
  float Fill(const engine::Handle<MyBar>& bar) { return bar->imgBar->fillAmount; }
  bool ButtonsShown() { return Shown(Settle().btnGetNor) && Shown(Settle().btnGetDouble); }
  // An ASSERT in a void helper returns from the helper only: a refused command marks the test as
  // failed, but the rest of its lines still run.
  void SetLevel(int level) {
    ASSERT_TRUE(engine::DebugConsole::Instance().Execute("level " + std::to_string(level)).ok);
  }
};

TEST_F(SettlementTest, ALossShowsTheFailMarkOfItsLevelAndWaitsForAButtonAtOnce) {
  SetLevel(7);
  Profile().settlementBox = 40;
  EnterSettlement(false, 120);
  SettlementUI& ui = Settle();
  EXPECT_TRUE(Shown(ui.imgFail));
  EXPECT_FALSE(Shown(ui.imgSucc));
  EXPECT_EQ(ui.txtLevelNum->text, "7");
  EXPECT_EQ(ui.txtGoldNum->text, "+120");
  // Level 7 is the second of its group of five, (7 - 1) % 5 = 1, so index 1 alone carries the fail
  // mark and the other four places keep their ordinary icon.
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Shown(ui.failIcon[i]), i == 1) << i;
    EXPECT_EQ(Shown(ui.Icon[i]), i != 1) << i;
  }
  EXPECT_FLOAT_EQ(Fill(ui.barGame), 1.5f / 5);
  EXPECT_EQ(ui.barBox->txtValue->text, "40/100");
  EXPECT_TRUE(ButtonsShown());
  Wait(3);
  EXPECT_FLOAT_EQ(Fill(ui.barGame), 1.5f / 5) << "nothing moves on a loss";
  EXPECT_EQ(Profile().gameLevel, 7);
  EXPECT_EQ(Profile().settlementBox, 40);
}

TEST_F(SettlementTest, AWinRunsBothBarsForTwoSecondsThenShowsTheButtons) {
  SetLevel(5);
  Profile().settlementBox = 30;
  int mainBox = Profile().gameMainBox;
  EnterSettlement(true, 0);
  SettlementUI& ui = Settle();
  EXPECT_TRUE(Shown(ui.imgSucc));
  EXPECT_EQ(ui.txtLevelNum->text, "5") << "the level just played";
  // The profile has already moved on to level 6 and box 40 while the screen still presents level 5
  // and starts its bars from the old values.
  EXPECT_EQ(Profile().gameLevel, 6);
  EXPECT_EQ(Profile().settlementBox, 40);
  EXPECT_EQ(Profile().gameMainBox, mainBox + 1);
  EXPECT_FALSE(ButtonsShown());
  EXPECT_NEAR(Fill(ui.barGame), 3.825f / 5, 0.02f);
  Wait(1.0f);
  // From 3.825 to 5 the midpoint is 4.4125, a fill of 0.8825. The box goes from 30 to 40 in the
  // same time, so it should read about 0.35.
  EXPECT_NEAR(Fill(ui.barGame), (3.825f + 5) / 2 / 5, 0.03f) << "halfway after one second";
  EXPECT_NEAR(Fill(ui.barBox), 0.35f, 0.02f);
  FinishWinAnimation();
  EXPECT_FLOAT_EQ(Fill(ui.barGame), 1.0f) << "the fifth level of a group fills it";
  EXPECT_EQ(ui.barBox->txtValue->text, "40/100");
  EXPECT_TRUE(ButtonsShown());
  EXPECT_FALSE(Shown(G().getboxUI)) << "no box below 100";
  EXPECT_EQ(ui.imgBox->sprite, SettlementUI::kBoxClosed);
}

TEST_F(SettlementTest, AWinThatFillsTheBoxOpensItOnceWithOneCard) {
  Profile().settlementBox = 90;
  EnterSettlement(true, 0);
  FinishWinAnimation();
  // A win adds 10, so 90 reaches exactly 100 and the box opens. The counter then restarts from 0.
  EXPECT_EQ(Profile().settlementBox, 0);
  EXPECT_EQ(Settle().imgBox->sprite, SettlementUI::kBoxOpen);
  ASSERT_TRUE(Shown(G().getboxUI));
  EXPECT_TRUE(Shown(Reveal().node()));
  ASSERT_NE(Reveal().current(), nullptr);
  int type = Reveal().current()->type;
  EXPECT_TRUE(type == RewardType::Hero || type == RewardType::Solider);
  Wait(3);
  EXPECT_EQ(Profile().settlementBox, 0) << "at most one box per settlement";
}

TEST_F(SettlementTest, LevelsBelowOneStillFindTheirPlaceInTheGroup) {
  struct Case {
    int level, position;
  } cases[] = {{1, 0}, {5, 4}, {6, 0}, {7, 1}, {0, 4}, {-3, 1}, {-5, 4}};
  // A plain (level - 1) % 5 is negative in C++ below level 1: for -3 it gives -4, which has to
  // wrap to 1. The result indexes the five icons, so it must stay within 0 to 4.
  for (const auto& c : cases) EXPECT_EQ(SettlementUI::LevelPosition(c.level), c.position) << c.level;
  SetLevel(0);
  EnterSettlement(false);
  EXPECT_TRUE(Shown(Settle().failIcon[4]));
  EXPECT_FLOAT_EQ(Fill(Settle().barGame), 3.825f / 5);
}

TEST_F(SettlementTest, AnAnimationOfNoLengthEndsAtItsTargetsWithoutDividingByZero) {
  // Has to be set before entry, since the win animation starts there. Elapsed time over a length
  // of 0 would be no usable share, so one frame must land on the final values.
  Settle().totalTime = 0;
  SetLevel(3);
  EnterSettlement(true);
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(Settle().barGame), 3.075f / 5);
  EXPECT_TRUE(ButtonsShown());
}

TEST_F(SettlementTest, ThePlainExitFliesTheCollectedGoldAndRebuildsTheBoard) {
  Profile().gold = 1000;
  EnterSettlement(true, 250);
  FinishWinAnimation();
  Click(Settle().btnGetNor.get());
  Frames(1);
  EXPECT_TRUE(G().IsState(Game::GAME_STATE_MAIN));
  EXPECT_FALSE(Shown(G().settlementUI));
  // The 250 passed to EnterSettlement is only reported and shown flying. Adding it again here
  // would give 1250.
  EXPECT_EQ(Profile().gold, 1000) << "the battle's gold is already in the profile";
  EXPECT_EQ(Tips().back(), "Gain Coin：250");
  EXPECT_TRUE(G().isGoldFlying);
  EXPECT_GT(ActorManager::Instance()->GetAliveNum(false), 0) << "the next line-up stands";
}

TEST_F(SettlementTest, DoublingThroughTheVideoPaysTheBattleGoldOnceMore) {
  Profile().gold = 1000;
  EnterSettlement(false, 1500);
  Click(Settle().btnGetDouble.get());
  ASSERT_TRUE(Shown(Panel()->node()));
  EXPECT_TRUE(G().IsState(Game::GAME_STATE_SETTLEMENT)) << "nothing before the video ends";
  WatchToEnd();
  // The video pays just the second half of the double: 1000 + 1500. The first 1500 counts as
  // already in the profile, as with the plain exit.
  EXPECT_EQ(Profile().gold, 2500);
  EXPECT_EQ(Tips().back(), "Gain Coin：" + MathUtils::GetSimpleMoney(1500) + " x2");
  EXPECT_EQ(ProfileStorage::Prefs().GetInt("gold"), 2500) << "committed";
  Frames(1);
  EXPECT_TRUE(G().IsState(Game::GAME_STATE_MAIN));
  // A repeated reward of the same video, and a late one after the settlement is gone.
  auto& ads = *static_cast<NetworkAds*>(AdsMgr::Instance()->_ads.at(0).get());
  // Calls the reward callback directly, as an ad service reporting the same video twice would.
  // Paying again would give 4000.
  ads.OnVideoRewarded();
  EXPECT_EQ(Profile().gold, 2500);
}

TEST_F(SettlementTest, TheDoubleRewardPaysNothingOnceTheSettlementIsLeft) {
  Profile().gold = 1000;
  EnterSettlement(false, 300);
  Click(Settle().btnGetDouble.get());
  ASSERT_TRUE(Shown(Panel()->node()));
  Settle().onBackMainClick();  // left while the video plays
  Frames(1);
  QuietIncome();
  // Read after the exit and after QuietIncome, so that the comparisons below see only what the
  // video adds.
  int gold = Profile().gold;
  WatchToEnd();
  EXPECT_EQ(Profile().gold, gold);
  // The next settlement's doubling is not paid by the old request either.
  EnterSettlement(false, 200);
  auto& ads = *static_cast<NetworkAds*>(AdsMgr::Instance()->_ads.at(0).get());
  // A request tied to the screen rather than to its own settlement would pay 200 here, because a
  // settlement is current again.
  ads.OnVideoRewarded();
  EXPECT_EQ(Profile().gold, gold);
}

TEST_F(SettlementTest, WithoutAVideoOrWhenClosedEarlyTheScreenStays) {
  Profile().gold = 1000;
  EnterSettlement(false, 400);
  ASSERT_TRUE(engine::DebugConsole::Instance().Execute("video 0").ok);
  Click(Settle().btnGetDouble.get());
  EXPECT_FALSE(Shown(Panel()->node()));
  ASSERT_TRUE(engine::DebugConsole::Instance().Execute("video 1").ok);
  WaitForNextVideo();
  Click(Settle().btnGetDouble.get());
  Wait(1);
  Click(Panel()->btnClose.get());
  // Runs on past the moment the video would have ended, to show that closing it early cancels the
  // reward instead of delaying it.
  WatchToEnd();
  EXPECT_EQ(Profile().gold, 1000);
  EXPECT_TRUE(G().IsState(Game::GAME_STATE_SETTLEMENT));
  EXPECT_TRUE(Shown(G().settlementUI)) << "the player may try again or leave";
}

TEST_F(SettlementTest, AWinPayoutIsOneWholeAction) {
  Profile().settlementBox = 90;
  int level = Profile().gameLevel;
  // The record cannot be written: the box opening must keep none of its keys either.
  EnterSettlement(true, 0);
  ASSERT_EQ(ProfileStorage::Prefs().GetInt("settlementBox"), 100);
  // Set after entry has stored the new level and the box at 100, so only the box opening fails to
  // save. The stored box must then stay at 100, not 0, while the level gained on entry is kept.
  ProfileStorage::Database().SetValueSizeLimit(64);
  FinishWinAnimation();
  EXPECT_EQ(ProfileStorage::Prefs().GetInt("settlementBox"), 100) << "the box's counter is not half kept";
  EXPECT_EQ(ProfileStorage::Prefs().GetInt("gameLevel"), level + 1);
}

}  // namespace
}  // namespace rewardtest
