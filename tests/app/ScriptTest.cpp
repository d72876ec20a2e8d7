/*
 * Checks the script language from its text to its effects: the parser alone, then a runner on a
 * live session, then the whole program as a child process. In the session tests a script goes
 * through ParseScript to a ScriptRunner, which acts on a GameSession that has already started.
 * Results come back as the return code, the message stream and a JSON dump written by the script
 * itself. Files go into a temporary folder that each such test owns.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameSession.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ProfileDatabase.h"
#include "engine/ui/Widgets.h"

namespace fs = std::filesystem;
using mbapp::ParseScript;

namespace {

// The process id and the object's address make the name, so parallel test processes and two live
// objects get different folders. Pass it by reference, since a copy's destructor would remove the
// folder too.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() /
           ("mb_script_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(path);
  }
  // Declared before the session in each test, it is destroyed after it, so the profile's folder
  // goes only once the session has ended.
  ~TempDir() { fs::remove_all(path); }
};

mbapp::AppOptions TestOptions(const TempDir& dir) {
  mbapp::AppOptions o;
  o.headless = true;
  o.dataDir = std::string(MB_TEST_DATA) + "/headless";
  o.scene = "button_scene";
  o.profile = (dir.path / "profile.db").string();
  return o;
}

// A missing or malformed file makes parse throw, which gtest reports as a failure of the test.
nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

}  // namespace

TEST(ScriptParser, RejectsMalformedLinesNamingTheLine) {
  struct Case {
    const char* text;
    int line;
  };
  Case cases[] = {
      {"tap\n", 1},           {"# fine\nwait soon\n", 2}, {"frames -1\n", 1},         {"clock 60\n", 1},  // must say +
      {"console level\n", 1}, {"pref gold 12abc\n", 1},   {"pref scene \"open\n", 1}, {"wait 1\nfly away\n", 2},
  };
  for (auto& c : cases) {
    auto parsed = ParseScript(c.text);
    ASSERT_TRUE(parsed.error.has_value()) << c.text;
    EXPECT_EQ(parsed.error->line, c.line) << c.text;
  }
  auto ok = ParseScript("tap a/b  # comment\npref scene \"scene 2\"\npref gold -5\nclock +86400\n");
  ASSERT_FALSE(ok.error);
  // Must stop the test on a wrong count, as the checks below index the commands.
  ASSERT_EQ(ok.commands.size(), 4u);
  EXPECT_EQ(ok.commands[0].names[0], "a/b");
  EXPECT_EQ(*ok.commands[1].stringValue, "scene 2");
  EXPECT_EQ(ok.commands[2].number, -5);
  EXPECT_DOUBLE_EQ(ok.commands[3].seconds, 86400);
}

TEST(ScriptRunner, TapPressesTheButtonThroughTheEventSystemAndDumps) {
  TempDir dir;
  mbapp::GameSession session(TestOptions(dir));
  std::string error;
  int code = 0;
  ASSERT_TRUE(session.Start(&error, &code)) << error;
  int presses = 0;
  auto* button = session.scene().Find("okButton")->GetComponent<engine::Button>();
  // The count goes to the preferences as well, so one tap must show as 1 both here and in the
  // dump.
  button->AddListener([&] {
    ++presses;
    session.database().prefs().SetInt("presses", presses);
  });
  fs::path dump = dir.path / "dump.json";
  std::ostringstream messages;
  mbapp::ScriptRunner runner(session, messages);
  fs::path shot = dir.path / "shot.png";
  // Order matters: the dump can show the press and the title only because both come before it.
  auto script = ParseScript("tap Canvas/okButton\nframes 2\npref title \"hello\"\ndump " + dump.string() +
                            "\nscreenshot " + shot.string() + "\n");
  ASSERT_EQ(runner.Run(script), 0) << messages.str();
  EXPECT_GT(fs::file_size(shot), 1000u) << "a rendered frame, not an empty file";
  EXPECT_EQ(presses, 1);
  auto j = ReadJson(dump);
  EXPECT_EQ(j["prefs"]["presses"], 1);
  EXPECT_EQ(j["prefs"]["title"], "hello");
  EXPECT_EQ(j["state"], "empty");
  EXPECT_TRUE(j["tips"].is_array());
  EXPECT_TRUE(j["screens"].is_array());
  EXPECT_TRUE(j["log"].is_array());
}

TEST(ScriptRunner, ErrorsStopTheRunWithCodeTwoNamingTheLine) {
  TempDir dir;
  mbapp::GameSession session(TestOptions(dir));
  std::string error;
  int code = 0;
  ASSERT_TRUE(session.Start(&error, &code)) << error;
  struct Case {
    const char* script;
    const char* expect;
  };
  Case cases[] = {
      {"frames 1\ntap nowhere\n", "line 2: unknown node \"nowhere\""},
      {"tap hiddenPanel\n", "line 1: unknown node"},  // inactive nodes are not found
      {"console nosuch 1\n", "line 1: unknown command"},
  };
  for (auto& c : cases) {
    // The cases share one session, but each gets a fresh stream, so an earlier case's message
    // cannot satisfy the search.
    std::ostringstream messages;
    mbapp::ScriptRunner runner(session, messages);
    EXPECT_EQ(runner.Run(ParseScript(c.script)), 2) << c.script;
    EXPECT_NE(messages.str().find(c.expect), std::string::npos) << messages.str();
  }
}

TEST(ScriptRunner, RestartKeepsTheProfile) {
  TempDir dir;
  mbapp::GameSession session(TestOptions(dir));
  std::string error;
  int code = 0;
  ASSERT_TRUE(session.Start(&error, &code)) << error;
  fs::path dump = dir.path / "after.json";
  std::ostringstream messages;
  mbapp::ScriptRunner runner(session, messages);
  ASSERT_EQ(runner.Run(ParseScript("pref gold 420\nrestart\nframes 1\ndump " + dump.string() + "\n")), 0)
      << messages.str();
  EXPECT_EQ(ReadJson(dump)["prefs"]["gold"], 420);
}

TEST(ScriptRunner, ProgramExitsWithCodeTwoOnAScriptError) {
  TempDir dir;
  fs::path script = dir.path / "bad.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program reads it.
  std::ofstream(script) << "frames 1\njump\n";
  std::string cmd = std::string(MB_PROGRAM) + " --headless --data " + MB_TEST_DATA + "/headless --scene button_scene" +
                    " --profile " + (dir.path / "p.db").string() + " --script " + script.string() + " 2>" +
                    (dir.path / "err.txt").string();
  int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
  // WEXITSTATUS unpacks it and is meaningful only when WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream err(dir.path / "err.txt");
  std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("line 2"), std::string::npos) << text;
}
