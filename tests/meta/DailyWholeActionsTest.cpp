// Every daily reward is stored whole: killed at any of its writes, the game leaves a profile
// file that holds the state from before the claim, the sign-in, the spin or the purchase, or
// the state after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/KeyNames.h"
#include "engine/ScratchFolder.h"
#include "meta/DailyFixture.h"
#include "meta/GachaUI.h"
#include "meta/ShopItemDay.h"
#include "meta/ShopUI.h"
#include "meta/SiginUI.h"
#include "meta/TaskUI.h"
#include "profile/KillAtEachWrite.h"

namespace dailytest {
namespace {

// Each test gives ExpectWhole a set-up step and one action, which go to the kill helper with the
// profile file and the keys to compare. The writes it returns are searched for "commit" where a
// test wants exactly one. Because deferBoot is set and SetUp skips the screen boot, the prepared
// step boots the game before anything touches the profile.
class DailyWholeActionsTest : public DailyTest {
 protected:
  DailyWholeActionsTest() {
    deferBoot = true;
    // folder_ is usable here because members are built before the constructor body runs.
    profileFile = folder_ / "profile.db";
  }
  // The game boots in each child process, not here.
  void SetUp() override { gametest::GameTest::SetUp(); }

  std::vector<std::string> ExpectWhole(std::function<void()> setUp, std::function<void()> action) {
    const std::vector<std::string> keys{"gold",     "diamond",  "siginNum",  "freeGacha",
                                        "gachaAdd", "freeCard", "dailyTimes"};
    // The order matters: the game must be booted first, SetTasks clears all progress, so setUp
    // adds its own afterwards, and SaveData then stores the result as the state from before the
    // action.
    auto prepared = [this, setUp] {
      Boot();
      QuietIncome();
      SetTasks({"task_gacha", "task_merge", "task_kill_swordsmen", "task_win", "task_upgrade_hero"});
      setUp();
      Profile().SaveData();
    };
    return killtest::ExpectWholeAtEveryKill(profileFile, keys, prepared, std::move(action));
  }
  static long Commits(const std::vector<std::string>& heard) {
    return std::count(heard.begin(), heard.end(), "commit");
  }

  ScratchFolder folder_;
};

TEST_F(DailyWholeActionsTest, ATaskClaimAndAGift) {
  EXPECT_EQ(Commits(ExpectWhole([this] { Profile().playerVo.taskBag.Set("task_merge", 8); },
                                [this] { G().GetTask("task_merge"); })),
            1);
  EXPECT_EQ(Commits(ExpectWhole(
                [this] {
                  // These calls belong to the set-up, so their effects are in the saved starting
                  // state and GetGiftS alone is the action.
                  for (const char* id : {"task_gacha", "task_merge", "task_kill_swordsmen", "task_win"})
                    Profile().playerVo.GetTask(id);
                  G().taskUI->ShowUI();
                },
                [this] { G().taskUI->GetGiftS(); })),
            1);
}

TEST_F(DailyWholeActionsTest, ASignInWithItsCards) {
  EXPECT_EQ(Commits(ExpectWhole([this] { Profile().siginindex = 5; }, [this] { G().GetSiginReward(false); })), 1);
}

TEST_F(DailyWholeActionsTest, ASpinIsPaidAndGrantedTogether) {
  EXPECT_EQ(Commits(ExpectWhole([this] { G().gachaUI->ShowUI(); }, [this] { G().gachaUI->onDoGachaClick(); })), 1);
}

TEST_F(DailyWholeActionsTest, ShopPurchases) {
  // The returned writes are dropped for purchases: the stored state must be whole, but the number
  // of commits is not checked.
  ExpectWhole([this] { Profile().AddDiamond(100); }, [this] { G().GetShopReward("gold_pack_medium", ShopType::Gold); });
  ExpectWhole([this] { Profile().AddDiamond(100); }, [this] { G().GetShopReward("offer_box_senior", ShopType::Box); });
  ExpectWhole([this] { G().shopUI->ShowUI(); },
              [this] {
                G().shopUI->listDay[0]->onGetClick();
                // The video is watched inside the action, so the writes at its end are covered
                // too.
                WatchVideo();
              });
}

}  // namespace
}  // namespace dailytest
