// The main box through a scenario script on a real profile file, as the headless runner plays
// it: the box button with the ad network withholding videos, then delivering one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/SessionScript.h"

using nlohmann::json;

namespace {

class BoxScriptTest : public sessiontest::SessionScript {
 protected:
  BoxScriptTest() : SessionScript(3) {}

  // Runs script lines and dumps what the game then holds.
  json Play(const std::string& lines) {
    Run(lines + "\ndump box");
    return Dump("box");
  }
};

TEST_F(BoxScriptTest, TheBoxButtonWaitsForAVideoThenOpensTheBoxOnce) {
  // A player past the tutorial: its darkening would take the box button's press.
  json withheld = Play(
      "pref gameMainBox 7\npref tutorialStep \"tutorial_done\"\nrestart\nwait 2\nconsole video 0\ntap btnBox\nwait 6");
  EXPECT_FALSE(Shows(withheld, "VideoAdUI"));
  EXPECT_FALSE(Shows(withheld, "GetBoxUI"));
  EXPECT_EQ(withheld["prefs"]["gameMainBox"], 7);

  json playing = Play("console video 1\nwait 2.5\ntap btnBox\nwait 1");
  EXPECT_TRUE(Shows(playing, "VideoAdUI"));
  EXPECT_EQ(playing["prefs"]["gameMainBox"], 7) << "not before the video ends";

  json opened = Play("wait 5");
  EXPECT_FALSE(Shows(opened, "VideoAdUI"));
  EXPECT_TRUE(Shows(opened, "GetBoxUI"));
  EXPECT_TRUE(Shows(opened, "ShowBoxRewardUI"));
  EXPECT_EQ(opened["prefs"]["gameMainBox"], 0);

  json again = Play("restart\nwait 3\ntap btnBox\nwait 6");
  EXPECT_FALSE(Shows(again, "GetBoxUI")) << "the box was used up, across a restart too";
  EXPECT_GT(Count(again["tips"], "无法打开！"), 0);
}

}  // namespace
