// The main box through a scenario script on a real profile file, as the headless runner plays
// it: the box button with the ad network withholding videos, then delivering one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameSession.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class BoxScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mb_boxscript_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    mbapp::AppOptions o;
    o.headless = true;
    o.dataDir = MB_SOURCE_ASSETS;
    o.profile = (dir / "profile.db").string();
    o.seed = 3;
    session = std::make_unique<mbapp::GameSession>(o);
    std::string error;
    int code = 0;
    ASSERT_TRUE(session->Start(&error, &code)) << error;
  }
  void TearDown() override {
    session.reset();
    fs::remove_all(dir);
  }
  json Run(const std::string& lines) {
    std::ostringstream messages;
    mbapp::ScriptRunner runner(*session, messages);
    std::string file = (dir / "dump.json").string();
    EXPECT_EQ(runner.Run(mbapp::ParseScript(lines + "\ndump " + file + "\n")), 0) << messages.str();
    std::ifstream in(file);
    return json::parse(in);
  }
  static bool Shows(const json& d, const std::string& screen) {
    for (auto& s : d["screens"])
      if (s == screen) return true;
    return false;
  }
  fs::path dir;
  std::unique_ptr<mbapp::GameSession> session;
};

TEST_F(BoxScriptTest, TheBoxButtonWaitsForAVideoThenOpensTheBoxOnce) {
  // A player past the tutorial: its darkening would take the box button's press.
  json withheld = Run(
      "pref gameMainBox 7\npref tutorialStep \"tutorial_done\"\nrestart\nwait 2\nconsole video 0\ntap btnBox\nwait 6");
  EXPECT_FALSE(Shows(withheld, "VideoAdUI"));
  EXPECT_FALSE(Shows(withheld, "GetBoxUI"));
  EXPECT_EQ(withheld["prefs"]["gameMainBox"], 7);

  json playing = Run("console video 1\nwait 2.5\ntap btnBox\nwait 1");
  EXPECT_TRUE(Shows(playing, "VideoAdUI"));
  EXPECT_EQ(playing["prefs"]["gameMainBox"], 7) << "not before the video ends";

  json opened = Run("wait 5");
  EXPECT_FALSE(Shows(opened, "VideoAdUI"));
  EXPECT_TRUE(Shows(opened, "GetBoxUI"));
  EXPECT_TRUE(Shows(opened, "ShowBoxRewardUI"));
  EXPECT_EQ(opened["prefs"]["gameMainBox"], 0);

  json again = Run("restart\nwait 3\ntap btnBox\nwait 6");
  EXPECT_FALSE(Shows(again, "GetBoxUI")) << "the box was used up, across a restart too";
  bool tip = false;
  for (auto& t : again["tips"]) tip = tip || t == "无法打开！";
  EXPECT_TRUE(tip);
}

}  // namespace
