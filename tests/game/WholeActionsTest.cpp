// Every player action on the board is stored whole: killed at any of its writes, the game leaves
// a profile file that holds the state from before the action or the state after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/ActorManager.h"
#include "engine/ScratchFolder.h"
#include "game/GameFixture.h"
#include "profile/KillAtEachWrite.h"
#include "ui/LuckUI.h"
#include "ui/MainUI.h"
#include "ui/RewardCardUI.h"

namespace gametest {
namespace {

class WholeActionsTest : public GameTest {
 protected:
  WholeActionsTest() {
    deferBoot = true;
    profileFile = folder_ / "profile.db";
  }

  // Boots the game on the file profile and runs setUp; everything is stored before the action.
  std::function<void()> Prepared(std::function<void()> setUp) {
    return [this, setUp] {
      Boot();
      setUp();
      Profile().SaveData();
    };
  }

  static std::vector<std::string> Keys() {
    return {"gold", "diamond", "getCardNum", "gameLevel", "settlementBox", "gameMainBox", "luckValue", "freeCard"};
  }

  std::vector<std::string> ExpectWhole(std::function<void()> setUp, std::function<void()> action) {
    return killtest::ExpectWholeAtEveryKill(profileFile, Keys(), Prepared(std::move(setUp)), std::move(action));
  }

  // An enemy struck down by the first unit of ours; it dies at its next update.
  static void Fell(BasicSoldier& enemy) {
    BasicSoldier* ours = ActorManager::Instance()->playerList.front();
    enemy.SetHp(0);
    enemy.BeAttacked(ours, false);
  }

  static long Commits(const std::vector<std::string>& heard) {
    return std::count(heard.begin(), heard.end(), "commit");
  }

  ScratchFolder folder_;
};

TEST_F(WholeActionsTest, APurchaseStoresCardCounterAndGoldTogether) {
  auto heard = ExpectWhole([] {}, [this] { G().mainUI->GetNewCard(); });
  EXPECT_EQ(Commits(heard), 1) << "one transaction for the whole purchase";
  for (const char* write : {"save record \"playerVo\"", "preference \"getCardNum\"", "preference \"gold\""})
    EXPECT_NE(std::find(heard.begin(), heard.end(), write), heard.end()) << write;
  EXPECT_EQ(heard.back(), "commit");
}

TEST_F(WholeActionsTest, AMergeStoresTheBoardTheCollectionAndTheTaskTogether) {
  auto heard = ExpectWhole([this] { Place({{"gezi_2", "dao_1"}}); }, [this] { G().OnCardHeCheng("gezi_2", "gezi_3"); });
  EXPECT_EQ(Commits(heard), 1);
}

TEST_F(WholeActionsTest, ASaleStoresTheGoldWithTheEmptiedCell) {
  auto heard = ExpectWhole([] {}, [this] { G().OnCardDelect("gezi_3"); });
  EXPECT_EQ(Commits(heard), 1);
  EXPECT_NE(std::find(heard.begin(), heard.end(), "preference \"gold\""), heard.end());
}

TEST_F(WholeActionsTest, AMoveAndASwapAreOneCommitEach) {
  auto move = ExpectWhole([] {}, [this] { G().OnCardHeCheng("gezi_3", "gezi_9"); });
  EXPECT_EQ(Commits(move), 1);
  auto swap = ExpectWhole([this] { Place({{"gezi_9", "dun_1"}}); }, [this] { G().OnCardHeCheng("gezi_3", "gezi_9"); });
  EXPECT_EQ(Commits(swap), 1);
}

TEST_F(WholeActionsTest, AWinsPayoutStoresLevelBoxesAndTaskTogether) {
  auto heard = ExpectWhole([this] { G().battleVerdict = BattleVerdict::Won; },  // the battle's stored verdict
                           [this] { G().GetState(Game::GAME_STATE_SETTLEMENT)->Enter(); });
  EXPECT_EQ(Commits(heard), 1);
  for (const char* write : {"preference \"gameLevel\"", "preference \"settlementBox\"", "preference \"gameMainBox\""})
    EXPECT_NE(std::find(heard.begin(), heard.end(), write), heard.end()) << write;
}

TEST_F(WholeActionsTest, ABattlesLastKillAndItsSettlementAreStoredEachWhole) {
  // A battle down to its last enemy; everything before is stored.
  auto battle = [this] {
    Place({{"gezi_3", "dao_1"}});
    G().RequestBattle();
    Frames(2);
    ASSERT_TRUE(G().IsState(Game::GAME_STATE_PLAYING));
    std::vector<BasicSoldier*> enemies = ActorManager::Instance()->enemyList;
    ASSERT_FALSE(enemies.empty());
    for (size_t i = 1; i < enemies.size(); ++i) Fell(*enemies[i]);
    Frames(1);
  };
  // It falls to our unit: its kill and its gold.
  auto lastKill = [this] {
    Fell(*ActorManager::Instance()->enemyList.front());
    Frames(1);
  };
  // The battle is won and goes to its settlement, which pays out.
  auto settlement = [this] {
    for (int i = 0; i < 600 && !G().IsState(Game::GAME_STATE_SETTLEMENT); ++i) Frames(1);
  };
  const killtest::ActionRun run =
      killtest::ExpectWholeBetweenActions(profileFile, Keys(), Prepared(battle), {lastKill, settlement});
  ASSERT_EQ(run.stable.size(), 3u);
  EXPECT_NE(run.stable[1].prefs.at("gold"), run.stable[0].prefs.at("gold")) << "the kill dropped its gold";
  EXPECT_TRUE(run.stable[1].record != run.stable[0].record) << "the kill is credited with its gold";
  EXPECT_NE(run.stable[2].prefs.at("settlementBox"), run.stable[1].prefs.at("settlementBox")) << "the win paid out";
}

TEST_F(WholeActionsTest, ALuckCardIsPaidForAndPlacedTogether) {
  auto heard = ExpectWhole([this] { G().ShowLuckUI(); }, [this] { G().luckUI->card1->onGetClick(); });
  EXPECT_EQ(Commits(heard), 1);
}

}  // namespace
}  // namespace gametest
