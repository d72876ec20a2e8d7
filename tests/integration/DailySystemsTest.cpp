// The daily systems played headless through a scenario script on a real profile file: a
// sign-in, the task screen's countdown, a day passing ("clock +86400") that refreshes the tasks
// and moves the sign-in on, a spin of the wheel and the shop, and a restart that keeps it all.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/SessionScript.h"

using nlohmann::json;

namespace {

class DailySystemsTest : public sessiontest::SessionScript {
 protected:
  DailySystemsTest() : SessionScript(7) {}

  static json Record(const json& d) { return d["save"]["playerVo"]; }
  // "hh:mm:ss" of a countdown text, in seconds.
  static int Seconds(const std::string& text) {
    int h = 0, m = 0, s = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s), 3) << text;
    EXPECT_NE(text.find("later refresh"), std::string::npos) << text;
    return h * 3600 + m * 60 + s;
  }
};

TEST_F(DailySystemsTest, ADayPassesOverTheDailyScreens) {
  // A player past the tutorial: its darkening would take these presses.
  Run("pref tutorialStep \"tutorial_done\"\nrestart\nwait 2\ntap btnSigin\nwait 0.5\ntap SiginUI/btnGetNor\nwait "
      "0.5\ndump signed\n"
      "tap RewardNorUI/btnGet\nwait 0.5\ntap SiginUI/btnClose\nwait 0.5\ntap btnTask\nwait 0.5\ndump day1");
  json signed_ = Dump("signed");
  EXPECT_TRUE(Shows(signed_, "RewardNorUI"));
  EXPECT_EQ(signed_["prefs"]["siginNum"], 1);
  json day1 = Dump("day1");
  ASSERT_TRUE(Shows(day1, "TaskUI"));
  int left = Seconds(day1["daily"]["taskTime"]);
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 86400);

  Run("clock +86400\nframes 3\ndump day2");
  json day2 = Dump("day2");
  EXPECT_EQ(day2["prefs"]["siginindex"], 1) << "the sign-in moves on after a day signed";
  EXPECT_EQ(day2["prefs"]["siginNum"], 0);
  EXPECT_EQ(Record(day2)["taskFinish"], json::array());
  EXPECT_NE(day2["prefs"]["taskRushTime"], day1["prefs"]["taskRushTime"]) << "the tasks refreshed";
  EXPECT_NEAR(Seconds(day2["daily"]["taskTime"]), left, 2) << "the same time of day, a day later";

  Run("tap TaskUI/btnClose\nwait 0.5\ntap btnGacha\nwait 0.5\ntap GachaUI/btnDoGacha\nwait 0.4\ndump spinning\n"
      "wait 5\ndump spun\ntap RewardNorUI/btnGet\nwait 0.5\ntap GachaUI/btnClose\nwait 0.5\n"
      "tap btnAddDdamond\nwait 0.5\ndump shop\nrestart\nwait 2\ndump again");
  json spinning = Dump("spinning");
  EXPECT_EQ(spinning["prefs"]["freeGacha"], 0);
  EXPECT_FALSE(Shows(spinning, "RewardNorUI")) << "the panel waits for the wheel";
  int gachaLeft = Seconds(spinning["daily"]["gachaTime"]);
  EXPECT_LT(gachaLeft, left) << "the wheel counts down to the same refresh";
  EXPECT_GT(gachaLeft, left - 5);
  EXPECT_TRUE(Shows(Dump("spun"), "RewardNorUI"));
  EXPECT_TRUE(Shows(Dump("shop"), "ShopUI"));
  json again = Dump("again");
  EXPECT_EQ(again["prefs"]["siginindex"], 1);
  EXPECT_EQ(again["prefs"]["freeGacha"], 0);
  EXPECT_EQ(Record(again)["taskList"], Record(spinning)["taskList"]);
}

}  // namespace
