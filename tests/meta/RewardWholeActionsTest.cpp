// Every reward is stored whole: killed at any of its writes, the game leaves a profile file that
// holds the state from before the box, the payout or the video reward, or the state after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/ActorManager.h"
#include "engine/ScratchFolder.h"
#include "meta/RewardFixture.h"
#include "profile/KillAtEachWrite.h"

namespace rewardtest {
namespace {

class RewardWholeActionsTest : public RewardTest {
 protected:
  RewardWholeActionsTest() {
    deferBoot = true;
    profileFile = folder_ / "profile.db";
  }
  // The game boots in each child process, not here.
  void SetUp() override { gametest::GameTest::SetUp(); }

  std::vector<std::string> ExpectWhole(std::function<void()> setUp, std::function<void()> action) {
    const std::vector<std::string> keys{"gold", "diamond", "gameLevel", "settlementBox", "gameMainBox"};
    auto prepared = [this, setUp] {
      Boot();
      QuietIncome();
      setUp();
      Profile().SaveData();
    };
    return killtest::ExpectWholeAtEveryKill(profileFile, keys, prepared, std::move(action));
  }
  static long Commits(const std::vector<std::string>& heard) {
    return std::count(heard.begin(), heard.end(), "commit");
  }
  static bool Heard(const std::vector<std::string>& heard, const std::string& write) {
    return std::find(heard.begin(), heard.end(), write) != heard.end();
  }

  ScratchFolder folder_;
};

TEST_F(RewardWholeActionsTest, TheSettlementBoxStoresItsCardWithTheLoweredCounter) {
  auto heard = ExpectWhole([this] { Profile().AddSettlementBox(100); }, [this] { G().ShowSelttleBoxFull(); });
  EXPECT_EQ(Commits(heard), 1);
  EXPECT_TRUE(Heard(heard, "preference \"settlementBox\""));
  EXPECT_TRUE(Heard(heard, "save record \"playerVo\""));
}

TEST_F(RewardWholeActionsTest, TheMainBoxStoresItsThreeCardsWithTheEmptiedCounter) {
  auto heard = ExpectWhole([this] { Profile().gameMainBox = 7; }, [this] { G().GetMainBox(); });
  EXPECT_EQ(Commits(heard), 1);
  EXPECT_TRUE(Heard(heard, "preference \"gameMainBox\""));
}

TEST_F(RewardWholeActionsTest, AConfiguredBoxStoresItsGoldWithItsCards) {
  auto heard = ExpectWhole([] {}, [this] { G().OpenBox("box_senior"); });
  EXPECT_EQ(Commits(heard), 1);
  EXPECT_TRUE(Heard(heard, "preference \"gold\""));
}

TEST_F(RewardWholeActionsTest, TheDoubledGoldOfAVideoIsStoredInOneCommit) {
  auto heard = ExpectWhole(
      [this] {
        EnterSettlement(false, 700);
        QuietIncome();
      },
      [this] {
        Settle().onDoubleClick();
        WatchToEnd();
      });
  EXPECT_TRUE(Heard(heard, "preference \"gold\""));
}

}  // namespace
}  // namespace rewardtest
