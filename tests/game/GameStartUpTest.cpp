/*
 * Follows the game through its states: start-up, the main board, battle, settlement and back.
 * State changes are requested with SetState and checked after a frame has run, while direct calls
 * such as GameOnInit and GameStart are checked at once. Pointers to units and line-ups are kept
 * across a change to tell whether the board was kept or rebuilt.
 */
#include <gtest/gtest.h>

#include "battle/ActorManager.h"
#include "engine/console/DebugConsole.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GameFixture.h"
#include "ui/MainUI.h"

namespace gametest {
namespace {

class StartUpTest : public GameTest {
 protected:
  // The constructor runs before SetUp, so booting stops once the scene is instantiated and the
  // test sees the very first frame.
  StartUpTest() { bootToMain = false; }
};

TEST_F(StartUpTest, NoStateWhileLoadingThenLogoForOneFrameThenMainBuildsTheBoardOnce) {
  std::vector<std::string> seen;
  // 120 frames are two seconds of game time, which must be enough to load and reach Main.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    seen.push_back(Game::instance ? Game::instance->GetCurrentStateName() : "no game");
  }
  ASSERT_EQ(seen.front(), "empty") << "the first frames have no state";
  int logoFrames = 0;
  // Zero doubles as "not found"; that works because the first entry has just been asserted to be
  // "empty".
  size_t firstMain = 0;
  for (size_t i = 0; i < seen.size(); ++i) {
    if (seen[i] == Game::GAME_STATE_LOGO) ++logoFrames;
    if (seen[i] == Game::GAME_STATE_MAIN && firstMain == 0) firstMain = i;
  }
  EXPECT_EQ(logoFrames, 1);
  // Also guards the next line, where firstMain - 1 would wrap around for an unsigned zero.
  ASSERT_GT(firstMain, 0u);
  EXPECT_EQ(seen[firstMain - 1], Game::GAME_STATE_LOGO);
  for (size_t i = firstMain; i < seen.size(); ++i) EXPECT_EQ(seen[i], Game::GAME_STATE_MAIN) << i;

  // The new player's board: "dao_1" on "gezi_3", the screens as Logo left them.
  Card& start = CellOf("gezi_3");
  EXPECT_EQ(start.cardId, "dao_1");
  ASSERT_EQ(start.soldiers.size(), 1u);
  EXPECT_EQ(G().ActiveScreenNames(), std::vector<std::string>{"MainUI"});
  EXPECT_TRUE(G().goldShowUI->ActiveInScene());
  EXPECT_TRUE(G().topShowUI->ActiveInScene());

  // A later entry into Main (not from Logo) keeps the board as it is: same unit, same line-up.
  BasicSoldier* unit = start.soldiers[0].get();
  engine::Node* lineup = G().currentGameLevel.get();
  G().SetState(Game::GAME_STATE_SHOP);
  Frames(1);
  EXPECT_FALSE(G().mainUI->node()->activeSelf()) << "leaving Main hides the main screen";
  G().SetState(Game::GAME_STATE_MAIN);
  Frames(2);
  EXPECT_TRUE(G().mainUI->node()->activeSelf());
  ASSERT_EQ(start.soldiers.size(), 1u);
  EXPECT_EQ(start.soldiers[0].get(), unit);
  EXPECT_EQ(G().currentGameLevel.get(), lineup);
}

class GameFlowTest : public GameTest {};

TEST_F(GameFlowTest, ConsoleLevelSetsTheLevelWithoutRebuildingAndCoinAddsDiamonds) {
  auto& console = engine::DebugConsole::Instance();
  const int gold = Profile().gold;
  ASSERT_TRUE(console.Execute("coin 50").ok);
  // The new profile starts without diamonds, so the total equals the amount added, and "coin"
  // leaves gold alone.
  EXPECT_EQ(Profile().diamond, 50);
  EXPECT_EQ(Profile().gold, gold);

  ASSERT_TRUE(console.Execute("level 10").ok);
  EXPECT_EQ(Profile().gameLevel, 10);
  EXPECT_EQ(ProfileStorage::Prefs().GetInt("gameLevel"), 10);
  EXPECT_TRUE(CellOf("gezi_1").locked) << "the board follows only at the next reset";
  // The reset works out the locks again from the stored level, and at level 10 this cell is open.
  G().GameOnInit();
  EXPECT_FALSE(CellOf("gezi_1").locked);
}

TEST_F(GameFlowTest, SceneSwitchTogglesTheDecorativeSceneAndStoresIt) {
  ASSERT_EQ(G().currentSceneName, "scene_1");
  engine::Node* first = G().currentScene.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), G().node());
  G().ChangeScene();
  EXPECT_EQ(G().currentSceneName, "scene_2");
  EXPECT_EQ(ProfileStorage::Prefs().GetString("scene"), "scene_2");
  // Destruction is deferred, so the old node can still be asked here, as no frame has run since
  // the switch.
  EXPECT_TRUE(first->IsPendingDestroy());
  ASSERT_NE(G().currentScene.get(), nullptr);
  EXPECT_EQ(G().currentScene->name(), "scene_2");
  engine::Node* second = G().currentScene.get();
  G().ShowCurrentScene();  // same name: nothing happens
  EXPECT_EQ(G().currentScene.get(), second);
  G().ChangeScene();
  EXPECT_EQ(G().currentSceneName, "scene_1");
}

TEST_F(GameFlowTest, ALostBattleSettlesAtOnceAWonOneAfterTheFireworksAndLeavingRebuilds) {
  // The first half needs a living enemy, since that is what makes the verdict a loss.
  ASSERT_GT(ActorManager::Instance()->GetAliveNum(false), 0) << "the level's line-up stands opposite";
  const int level = Profile().gameLevel;
  G().SetState(Game::GAME_STATE_PLAYING);
  Frames(1);
  G().GameOver();  // an enemy stands: lost, settled at once
  EXPECT_EQ(G().battleVerdict, BattleVerdict::Lost);
  EXPECT_FALSE(G().yanhua->activeSelf());
  // The verdict is set inside GameOver, but the state changes only with the next frame.
  Frames(1);
  ASSERT_TRUE(G().IsState(Game::GAME_STATE_SETTLEMENT));
  EXPECT_EQ(Profile().gameLevel, level) << "lost";
  EXPECT_EQ(Profile().settlementBox, 0);
  EXPECT_EQ(audio->CountSounds("Fail"), 1);
  G().SetState(Game::GAME_STATE_MAIN);
  Frames(1);

  G().SetState(Game::GAME_STATE_PLAYING);
  Frames(1);
  // With no enemies the battle counts as won even though no player unit is left.
  ActorManager::Instance()->Clear();  // both sides gone: the enemy count alone decides, a win
  G().GameOver();
  EXPECT_EQ(G().battleVerdict, BattleVerdict::Won);
  EXPECT_TRUE(G().yanhua->activeSelf());
  // The settlement waits for the fireworks: still Playing after 1.0 s, settled by 1.15 s.
  Wait(1.0f);
  EXPECT_TRUE(G().IsState(Game::GAME_STATE_PLAYING));
  Wait(0.15f);
  ASSERT_TRUE(G().IsState(Game::GAME_STATE_SETTLEMENT));
  // A win raises the level by one and fills both boxes, where the loss above left the level and
  // settlementBox untouched.
  EXPECT_EQ(Profile().gameLevel, level + 1);
  EXPECT_EQ(Profile().settlementBox, 10);
  EXPECT_EQ(Profile().gameMainBox, 1);
  EXPECT_EQ(audio->CountSounds("Success"), 1);

  // Leaving rebuilds the board: new units on the cells, a new line-up; the fireworks go.
  BasicSoldier* unit = CellOf("gezi_3").soldiers.at(0).get();
  G().SetState(Game::GAME_STATE_MAIN);
  Frames(1);
  ASSERT_EQ(CellOf("gezi_3").soldiers.size(), 1u);
  EXPECT_NE(CellOf("gezi_3").soldiers[0].get(), unit);
  EXPECT_FALSE(G().yanhua->activeSelf()) << "the next Main entry puts the fireworks away";
}

TEST_F(GameFlowTest, IdleIncomeRunsOnlyInMain) {
  const int gold = Profile().gold;
  // The window is slightly longer than one period, so it holds one or two payouts: a timer 0.02 s
  // short of its end pays at 0.02 s and again at 5.02 s, giving 30 gold.
  Wait(5.05f);  // one period of dao_1 (5 s, 15 gold), whatever its random start
  EXPECT_GE(Profile().gold, gold + 15);
  EXPECT_LE(Profile().gold, gold + 30);
  G().SetState(Game::GAME_STATE_SHOP);
  Frames(1);
  // Read after the frame that changes the state, so a payout in that frame is not taken for income
  // earned away from Main.
  const int away = Profile().gold;
  // Twelve seconds span two full periods, so income still running would be sure to show.
  Wait(12);
  EXPECT_EQ(Profile().gold, away);
  G().SetState(Game::GAME_STATE_SETTLEMENT);
  Frames(1);
  const int settled = Profile().gold;
  Wait(12);
  EXPECT_EQ(Profile().gold, settled);
}

TEST_F(GameFlowTest, BattleStartMovesUnitsToTheirContainersAndHidesTheBoard) {
  // Called directly, without entering the Playing state, so only the set-up of the battle is
  // checked.
  G().GameStart();
  EXPECT_EQ(G().battleGold, 0);
  // The new player's single "dao_1" fields one unit.
  EXPECT_EQ(G().playerTotal, 1);
  EXPECT_EQ(G().enemyTotal, ActorManager::Instance()->GetAliveNum(false));
  EXPECT_FALSE(G().geziSoldierBlue->activeSelf());
  EXPECT_FALSE(G().delectCard->activeSelf());
  for (auto& h : ActorManager::Instance()->playerList) EXPECT_EQ(h->node()->parent(), G().soldierParent_b.get());
  for (auto& h : ActorManager::Instance()->enemyList) EXPECT_EQ(h->node()->parent(), G().soldierParent_r.get());
  // The reset undoes what the battle start hid, so the board can be played again.
  G().GameOnInit();
  EXPECT_TRUE(G().geziSoldierBlue->activeSelf());
  EXPECT_TRUE(G().delectCard->activeSelf());
}

}  // namespace
}  // namespace gametest
