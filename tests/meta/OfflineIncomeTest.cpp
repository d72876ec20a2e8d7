// Offline income through restarts and the clock: offered after a minute away, 100 gold a whole
// minute up to 180 minutes, paid once (also across a kill), and held back while the tutorial
// runs.
#include <gtest/gtest.h>

#include "meta/OffLineUI.h"
#include "meta/RewardFixture.h"
#include "support/SessionScript.h"

namespace {

using nlohmann::json;
using sessiontest::SessionScript;

TEST(OfflineOffer, MinutesAwayAreWholeAndCapped) {
  struct Case {
    int64_t away;
    int minutes;
  } cases[] = {{0, 0}, {59, 0}, {60, 1}, {179, 2}, {3600, 60}, {180 * 60, 180}, {5 * 3600, 180}, {-86400, 0}};
  for (const Case& c : cases) EXPECT_EQ(OffLineUI::MinutesAway(1'000'000 + c.away, 1'000'000), c.minutes) << c.away;
  EXPECT_EQ(OffLineUI::TimeText(2), "Offline：2minutes");
}

class OfflineIncomeTest : public SessionScript {
 protected:
  // A player past the tutorial. (The one card's idle gold lands every few seconds; the short
  // waits below fall between its drops, and the runs are deterministic.)
  void SetUp() override {
    SessionScript::SetUp();
    Run("pref tutorialStep \"tutorial_done\"\nrestart\nwait 1");
  }
  // The offer after `seconds` away: the game is killed, the clock moves on, the game starts.
  json Away(int64_t seconds, const std::string& name) {
    Run("restart\nclock +" + std::to_string(seconds) + "\nrestart\nwait 1\ndump " + name);
    return Dump(name);
  }
};

TEST_F(OfflineIncomeTest, AnHourAwayPaysSixThousandOnceEvenAcrossAKill) {
  json offered = Away(3600, "offered");
  ASSERT_TRUE(Shows(offered, "OffLineUI"));
  EXPECT_EQ(offered["offline"]["gold"], 6000);
  EXPECT_EQ(offered["offline"]["txtGold"], "6.00k");
  EXPECT_EQ(offered["offline"]["txtTime"], "Offline：60minutes");
  EXPECT_FALSE(offered["offline"]["full"]);
  int before = Gold(offered);

  Run("tap OffLineUI/btnGet\nwait 0.5\ndump taken");
  json taken = Dump("taken");
  EXPECT_FALSE(Shows(taken, "OffLineUI"));
  EXPECT_EQ(Gold(taken), before + 6000);

  // Killed right after: the payout is stored, and the next start offers nothing more.
  json killed = Away(0, "killed");
  EXPECT_FALSE(Shows(killed, "OffLineUI"));
  EXPECT_EQ(Gold(killed), before + 6000);
}

TEST_F(OfflineIncomeTest, AnOfferLeftOpenAtAKillIsNotOfferedAgain) {
  json offered = Away(3600, "offered");
  ASSERT_TRUE(Shows(offered, "OffLineUI"));
  json next = Away(30, "next");
  EXPECT_FALSE(Shows(next, "OffLineUI")) << "the time away is counted from the last start";
  EXPECT_EQ(Gold(next), Gold(offered));
}

TEST_F(OfflineIncomeTest, AMinuteIsNeededAndFiveHoursPayTheCap) {
  // Whole seconds at the edges are the table's above; the wall clock runs on between the two
  // starts here, so these stay clear of the minute marks.
  EXPECT_FALSE(Shows(Away(45, "short"), "OffLineUI"));
  json brief = Away(150, "brief");
  ASSERT_TRUE(Shows(brief, "OffLineUI"));
  EXPECT_EQ(brief["offline"]["gold"], 200);
  EXPECT_EQ(brief["offline"]["txtTime"], "Offline：2minutes");
  Run("tap OffLineUI/btnGet\nwait 0.5");

  json capped = Away(5 * 3600, "capped");
  ASSERT_TRUE(Shows(capped, "OffLineUI"));
  EXPECT_EQ(capped["offline"]["gold"], 18000);
  EXPECT_EQ(capped["offline"]["txtGold"], "18.00k");
  EXPECT_TRUE(capped["offline"]["full"]);
  int before = Gold(capped);
  Run("tap OffLineUI/btnGet\nwait 0.5\ndump paid");
  EXPECT_EQ(Gold(Dump("paid")), before + 18000);
}

TEST_F(OfflineIncomeTest, NoOfferWhileTheTutorialRuns) {
  Run("pref tutorialStep \"tutorial_buy\"\nrestart\nwait 1");
  json away = Away(3600, "away");
  EXPECT_FALSE(Shows(away, "OffLineUI"));
  EXPECT_TRUE(Shows(away, "TutorialUI"));
}

// The doubled payout arrives through the video reward, which may come again later: it pays once.
class OfflinePayTest : public rewardtest::RewardTest {};

TEST_F(OfflinePayTest, TheDoubledRewardPaysOnceAndTheTaskCountsGold) {
  Profile().offLineTime -= 600;
  Profile().showOffLine = true;
  G().ShowOffLineUI();
  OffLineUI& ui = *G().offLineUI.get();
  ASSERT_TRUE(Shown(G().offLineUI));
  EXPECT_EQ(ui.gold, 1000);
  int gold = Profile().gold;
  int offlineTask = -1;
  for (const std::string& id : Profile().playerVo.taskList)
    if (id.find("offline") != std::string::npos) offlineTask = Profile().GetTaskValue(id);

  Wait(AdNetwork::kFirstLoadSeconds);
  Click(ui.btnDouble.get());
  EXPECT_TRUE(Shown(G().offLineUI)) << "nothing is paid before the video ends";
  EXPECT_EQ(Profile().gold, gold);
  WatchToEnd();
  EXPECT_FALSE(Shown(G().offLineUI));
  EXPECT_EQ(Profile().gold, gold + 2000);
  EXPECT_FALSE(Profile().showOffLine);
  for (const std::string& id : Profile().playerVo.taskList) {
    if (id.find("offline") != std::string::npos) {
      EXPECT_EQ(Profile().GetTaskValue(id), offlineTask + 2000) << "the task counts gold, not minutes";
    }
  }

  EXPECT_FALSE(ui.Pay(2)) << "a reward that arrives again finds the offer spent";
  EXPECT_FALSE(ui.Pay(1));
  EXPECT_EQ(Profile().gold, gold + 2000);
  G().ShowOffLineUI();
  EXPECT_FALSE(Shown(G().offLineUI)) << "offered once per run";
}

}  // namespace
