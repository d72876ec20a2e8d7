/*
 * Checks the console from text line to command: a line is split into a name and one int, the
 * registered function runs, and a ConsoleResult says how it went. A refused line never reaches the
 * function. Registered commands and the history belong to each console object, so every test
 * starts with its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

#include "engine/console/DebugConsole.h"

using namespace engine;

TEST(DebugConsole, ParsesOneWholeNumberAndRejectsTheRest) {
  DebugConsole console;
  std::vector<int> levels;
  ASSERT_TRUE(console.Register("level", "", [&](int v) { levels.push_back(v); }));
  // A single sign is accepted, and both ends of the int range must pass. A whole number beyond
  // them gets its own message that repeats the text, while anything that isn't one whole decimal
  // number gets the usage line. Names are case-sensitive, and spaces or tabs around the words
  // don't matter.
  struct Case {
    const char* line;
    bool ok;
    const char* text;
    int value;  // what the command received, when ok
  } cases[] = {
      {"level 5", true, "ok", 5},
      {"  level\t-12  ", true, "ok", -12},
      {"level +7", true, "ok", 7},
      {"level 2147483647", true, "ok", INT_MAX},
      {"level -2147483648", true, "ok", INT_MIN},
      {"level 2147483648", false, "out of range: 2147483648 (usage: level <int>)", 0},
      {"level -99999999999999999999", false, "out of range: -99999999999999999999 (usage: level <int>)", 0},
      {"level", false, "usage: level <int>", 0},
      {"level 5 6", false, "usage: level <int>", 0},
      {"level 5x", false, "usage: level <int>", 0},
      {"level 1.5", false, "usage: level <int>", 0},
      {"level ++5", false, "usage: level <int>", 0},
      {"level +", false, "usage: level <int>", 0},
      {"level 0x10", false, "usage: level <int>", 0},
      {"Level 5", false, "unknown command: Level", 0},
      {"coin 5", false, "unknown command: coin", 0},
      {"   ", false, "empty command", 0},
  };
  for (const auto& c : cases) {
    // Emptied for each line, so a value from an earlier case can't make a later one pass.
    levels.clear();
    ConsoleResult r = console.Execute(c.line);
    EXPECT_EQ(r.ok, c.ok) << c.line;
    EXPECT_EQ(r.text, c.text) << c.line;
    if (c.ok) {
      EXPECT_EQ(levels, std::vector<int>{c.value}) << c.line;
    } else {
      EXPECT_TRUE(levels.empty()) << "a refused line runs nothing: " << c.line;
    }
  }
  // Refused and blank lines are recorded too.
  EXPECT_EQ(console.history().size(), std::size(cases));
  EXPECT_EQ(console.history().back().result.text, "empty command");
}

TEST(DebugConsole, RegistryListsReplacesAndRunsScripts) {
  DebugConsole console;
  int level = 0, coins = 0;
  EXPECT_FALSE(console.Register("", "", [](int) {}));
  // The first word of a line is taken as the name, so a name with a space could never be called.
  EXPECT_FALSE(console.Register("two words", "", [](int) {}));
  EXPECT_FALSE(console.Register("nothing", "", nullptr));
  ASSERT_TRUE(console.Register("level", "", [&](int v) { level = v; }));
  ASSERT_TRUE(console.Register("coin", "adds diamonds", [&](int v) { coins += v; }));
  // The factor 10 tells the two functions apart: "level 3" below must give 30, not 3.
  ASSERT_TRUE(console.Register("level", "sets the level", [&](int v) { level = v * 10; }));

  auto list = console.Commands();
  ASSERT_EQ(list.size(), 2u);
  // Listed by name, not in the order of registration: "level" was registered first.
  EXPECT_EQ(list[0]->name, "coin");
  EXPECT_EQ(list[1]->name, "level");
  EXPECT_EQ(list[1]->description, "sets the level") << "registering again replaces";
  EXPECT_EQ(console.Execute("help").text, "coin <int>  adds diamonds\nlevel <int>  sets the level");

  // Semicolons and line breaks both separate commands, and the blank line gives no result, which
  // leaves four. The bad third command doesn't stop the fourth: 5 + 2 = 7 coins.
  auto results = console.ExecuteAll("level 3; coin 5\n\ncoin x;coin 2");
  ASSERT_EQ(results.size(), 4u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_FALSE(results[2].ok);
  EXPECT_EQ(level, 30);
  EXPECT_EQ(coins, 7);

  // An exception from a command ends up in the result's text and doesn't leave Execute.
  ASSERT_TRUE(console.Register("boom", "", [](int) { throw std::runtime_error("no profile"); }));
  EXPECT_EQ(console.Execute("boom 1").text, "boom failed: no profile");
  // The function removes its own registration, so the console must keep it alive until it has
  // returned.
  ASSERT_TRUE(console.Register("vanish", "", [&](int) { console.Unregister("vanish"); }));
  EXPECT_TRUE(console.Execute("vanish 1").ok) << "a command may remove itself while it runs";
  EXPECT_FALSE(console.Has("vanish"));
}
