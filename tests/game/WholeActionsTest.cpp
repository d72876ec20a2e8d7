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

  std::vector<std::string> ExpectWhole(std::function<void()> setUp, std::function<void()> action) {
    const std::vector<std::string> keys{"gold",          "diamond",     "getCardNum", "gameLevel",
                                        "settlementBox", "gameMainBox", "luckValue",  "freeCard"};
    return killtest::ExpectWholeAtEveryKill(profileFile, keys, Prepared(std::move(setUp)), std::move(action));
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

TEST_F(WholeActionsTest, ALuckCardIsPaidForAndPlacedTogether) {
  auto heard = ExpectWhole([this] { G().ShowLuckUI(); }, [this] { G().luckUI->card1->onGetClick(); });
  EXPECT_EQ(Commits(heard), 1);
}

}  // namespace
}  // namespace gametest
