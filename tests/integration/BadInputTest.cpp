// Every file the game reads, fed the inputs a damaged disk or a careless edit produces: each is
// refused (or read as far as it can be) with a clear error naming the file, never a crash, and the
// player's profile is left as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../profile/ProfileFixture.h"
#include "app/GameSession.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"
#include "config/GameDateReader.h"
#include "engine/json/FileText.h"
#include "engine/json/JsonParse.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteTable.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateLibrary.h"
#include "engine/storage/SaveStore.h"

namespace fs = std::filesystem;

namespace {

// The brackets balance, so the text is valid JSON and depth alone can get it refused: Nested(3) is
// "[[[]]]", and Nested(0) is the empty text.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Builds well-formed template text in which each level opens two containers, an object and its
// "children" array, so depth 4584 puts 9168 of them inside one another. The innermost array stays
// empty.
std::string NestedChildren(size_t depth) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
  for (size_t i = 0; i < depth; ++i) text += "]}";
  return text;
}

// The quotes belong to the value, which makes it a complete JSON string whose bytes alone are
// wrong: C3 announces a continuation byte that 28, a plain "(", is not, and FF and FE never occur
// in UTF-8.
const std::string kBadUtf8 = "\"\xC3\x28\xFF\xFE\"";
// 1048576 characters. The round parentheses matter: braces would select the constructor that takes
// a list of characters.
const std::string kLong(1 << 20, 'x');

// The inputs every reader is given; `shaped` turns a value into a whole document of that reader.
struct BadText {
  // Names the case in the trace of a failed check, so each case needs its own wording.
  const char* what;
  std::string text;
};

// Returned by value, so each test can append the cases of its own reader without touching another
// test's list. A text belongs here only if every reader must report it as an error.
std::vector<BadText> CommonBadTexts() {
  // The number case overflows because a double ends near 1.8e308. The last case starts with a
  // complete document, so a reader that stops after the first value would wrongly accept it.
  return {
      {"empty", ""},
      {"not JSON", "this is not json"},
      {"cut off", "{\"a\": [1, 2"},
      {"a number too large for a double", "{\"a\": 1e309}"},
      {"nested 100000 deep", Nested(100000)},
      {"invalid UTF-8", "{\"a\": " + kBadUtf8 + "}"},
      {"trailing garbage", "{} {}"},
  };
}

}  // namespace

TEST(BadInput, JsonTextIsRefusedWithItsPlaceAndNeverThrows) {
  for (const BadText& c : CommonBadTexts()) {
    SCOPED_TRACE(c.what);
    nlohmann::json j;
    engine::JsonError error;
    EXPECT_FALSE(engine::ParseJson(c.text, j, error));
    EXPECT_FALSE(error.detail.empty());
    // Several of these texts begin with readable JSON; a null here shows that no half-read value
    // is handed back along with the error.
    EXPECT_TRUE(j.is_null());
  }
  // The ordered type is needed to see a key's place: plain nlohmann::json sorts its keys and would
  // print "a" first whatever the parser did.
  nlohmann::ordered_json ordered;
  engine::JsonError error;
  ASSERT_TRUE(engine::ParseJson("{\"b\": 1, \"a\": 2, \"b\": 3}", ordered, error));
  EXPECT_EQ(ordered.dump(), "{\"b\":3,\"a\":2}") << "a repeated key keeps its first place and its last value";
  // The pair of checks pins the limit from both sides: 256 levels pass, 257 do not.
  EXPECT_TRUE(engine::ParseJson(Nested(engine::kJsonMaxDepth), ordered, error)) << "the limit itself is allowed";
  EXPECT_FALSE(engine::ParseJson(Nested(engine::kJsonMaxDepth + 1), ordered, error));
  EXPECT_EQ(error.Where(), "nested deeper than 256 levels");
  // The library's own dump() throws on invalid UTF-8 by default. Here the stray FF comes out as EF
  // BF BD, the replacement character U+FFFD.
  EXPECT_EQ(engine::DumpJson(nlohmann::json(std::string("a\xFF"))), "\"a\xEF\xBF\xBD\"") << "shown, not thrown";
}

TEST(BadInput, FilesThatAreNoDataFilesAreRefusedBeforeReading) {
  ScratchFolder dir;
  ScratchFolder::Write(dir / "empty.json", "");
  struct Case {
    fs::path file;
    std::string error;  // "" when the read succeeds
  };
  // Errors are compared whole, so a change of wording must be made here too. /dev/zero has no end,
  // so it has to be turned away by its kind and not by reading it. An empty file is a successful
  // read of an empty text; refusing that is left to the parsers.
  const std::vector<Case> cases{
      {dir / "missing.json", "no such file"},
      {dir.path(), "is a folder, not a file"},
      {"/dev/zero", "is not a regular file"},
      {dir / "empty.json", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string why;
    auto text = engine::ReadFileText(c.file, &why);
    EXPECT_EQ(text.has_value(), c.error.empty());
    EXPECT_EQ(why, c.error);
  }
  // The third argument lowers the limit to 1024 bytes, so a file of 2048 is enough to exceed it.
  ScratchFolder::Write(dir / "big.json", std::string(2048, ' '));
  std::string why;
  EXPECT_FALSE(engine::ReadFileText(dir / "big.json", &why, 1024));
  EXPECT_EQ(why, "is larger than 0 MB") << "the limit is named in whole megabytes";
}

TEST(BadInput, TheConfigurationNamesTheFileAndWhatIsWrong) {
  std::vector<BadText> cases = CommonBadTexts();
  cases.push_back({"the wrong shape", "[1, 2, 3]"});
  cases.push_back({"a list of the wrong type", "{\"soldier_data\": 5}"});
  cases.push_back({"a value of the wrong type", "{\"soldier_data\": [{\"id\": \"a\", \"hp\": \"lots\"}]}"});
  // The number fits 64 bits but lies far above 2147483647, so it must be refused and not cut down
  // to some other count.
  cases.push_back({"a count beyond 32 bits", "{\"soldier_data\": [{\"id\": \"a\", \"hp\": 1000000000000}]}"});
  cases.push_back({"a negative count", "{\"box_data\": [{\"id\": \"b\", \"min_gold\": -5}]}"});
  cases.push_back({"a very long id", "{\"card_data\": [{\"id\": \"" + kLong + "\"}]}"});
  engine::Scene scene;
  SceneContext::Scope context(scene);
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the lines checked below come from this case alone.
    engine::LogCapture log;
    EXPECT_FALSE(GameDateManager::Instance()->SetDataFromText(c.text, "cfg.json", nullptr));
    // Without this check a silent refusal would pass, as the loop below would have nothing to look
    // at. Searching backwards from position 0 can match only at the start, which makes rfind a
    // prefix test.
    ASSERT_FALSE(log.lines().empty());
    for (const engine::LogLine& line : log.lines()) EXPECT_EQ(line.text.rfind("game_config: cfg.json: ", 0), 0u);
  }
}

TEST(BadInput, TemplatesNameTheFileAndWhatIsWrong) {
  std::vector<BadText> cases = CommonBadTexts();
  cases.push_back({"the wrong shape", "[{\"name\": \"a\"}]"});
  cases.push_back({"a field of the wrong type", "{\"name\": \"a\", \"children\": 5}"});
  cases.push_back({"an unknown component", "{\"name\": \"a\", \"components\": [{\"type\": \"NoSuchThing\"}]}"});
  cases.push_back({"an absurd layer", "{\"name\": \"a\", \"layer\": 1000000000000}"});
  cases.push_back({"4584 nested children", NestedChildren(4584)});
  // The text is loaded under the same name that its "template" field refers to, which closes the
  // circle.
  cases.push_back({"a template placing itself", "{\"template\": \"bad/input\"}"});
  engine::ComponentRegistry registry;
  engine::TemplateLibrary library(registry);
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.what);
    engine::TemplateError error;
    EXPECT_EQ(library.FromText("bad/input", c.text, error), nullptr);
    EXPECT_EQ(error.ToString().rfind("Template \"bad/input\"", 0), 0u) << error.ToString();
    EXPECT_FALSE(error.problem.empty());
  }
  engine::TemplateError error;
  EXPECT_NE(library.FromText("bad/input", "{\"name\": \"" + kLong + "\"}", error), nullptr)
      << "a long name is only long: " << error.ToString();
}

TEST(BadInput, TheSpriteTableNamesWhatIsWrongAndKeepsItsLook) {
  std::vector<BadText> cases = CommonBadTexts();
  cases.push_back({"the wrong shape", "[]"});
  cases.push_back({"a shape that is no text", "{\"sprites\": [{\"path\": \"a\", \"layers\": [{\"shape\": 5}]}]}"});
  cases.push_back({"a path that is no text", "{\"sprites\": [{\"path\": 7, \"layers\": []}]}"});
  cases.push_back({"templates of the wrong type", "{\"templates\": []}"});
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.what);
    // A new table each time: what an earlier case might have left behind cannot hide or cause a
    // change in this one.
    engine::SpriteTable table;
    std::string error;
    EXPECT_FALSE(table.Load(c.text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(table.Resolve("Texture/UI/anything").source, "default") << "the table is unchanged";
  }
  // Converting a double to an integer type that cannot hold it is undefined in C++, hence the
  // clamp. The check is that the layer survives, not which count it ends up with.
  engine::SpriteTable table;
  std::string error;
  ASSERT_TRUE(
      table.Load("{\"sprites\": [{\"path\": \"s\", \"layers\": [{\"shape\": \"star\", \"points\": 1e12}]}]}", error))
      << error;
  EXPECT_EQ(table.Resolve("s").layers.size(), 1u) << "an absurd point count is clamped, not converted blindly";
}

TEST(BadInput, ScriptsRefuseValuesWithoutASaneEnd) {
  struct Case {
    const char* text;
    std::string error;  // "" when the script parses
  };
  // Two kinds of refusal: a number that can be read but is too large gets the limit in its
  // message, while 99999999999999999999 does not even fit 64 bits and gets the bare usage. "nan"
  // needs its own refusal because it compares false with any limit. The last case uses the exact
  // maximum for wait and frames, so those limits are inclusive.
  const std::vector<Case> cases{
      {"clock +1e12", "line 1: usage: clock +SECONDS (at most 3155760000)"},
      {"clock +1e13", "line 1: usage: clock +SECONDS (at most 3155760000)"},
      {"wait 1e18", "line 1: usage: wait SECONDS (at most 86400)"},
      {"wait 1e14", "line 1: usage: wait SECONDS (at most 86400)"},
      {"wait nan", "line 1: usage: wait SECONDS"},
      {"wait -1", "line 1: usage: wait SECONDS"},
      {"frames 9223372036854775807", "line 1: usage: frames N (at most 5184000)"},
      {"frames 99999999999999999999", "line 1: usage: frames N"},
      {"pref gold 1e12", "line 1: pref value must be a 32-bit integer or a text in double quotes"},
      {"clock +86400\nwait 86400\nframes 5184000", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    mbapp::ParsedScript script = mbapp::ParseScript(c.text);
    EXPECT_EQ(script.error ? script.error->Describe() : "", c.error);
  }
  // However often a script jumps it, the clock never wraps into the past.
  engine::ManualClockScope clock(0, 0);
  // Two jumps from zero add up to INT64_MAX - 1; the third would overflow, so from there on the
  // clock has to stay at its maximum.
  for (int i = 0; i < 4; ++i) engine::Clock::AdvanceMicros(INT64_MAX / 2);
  EXPECT_EQ(engine::Clock::LocalMicros(), INT64_MAX);

  mbapp::ParsedScript odd = mbapp::ParseScript("tap " + std::string("\xC3\x28\xFF") + "\n# " + kLong + "\n");
  EXPECT_FALSE(odd.error) << "odd bytes are a name the run will not find, not a parse failure";
}

namespace {

// A fixture of its own gives these tests a separate suite name, since GoogleTest does not let TEST
// and TEST_F share one.
class BadRecordTest : public profiletest::ProfileTest {};

}  // namespace

// Each case plays two starts on one profile: the first stores a sound state, the record is then
// overwritten behind the game's back, and the second start has to cope with it.
TEST_F(BadRecordTest, TheSavedRecordAndPreferencesNeverStopTheGameAndLoseNoMore) {
  std::vector<BadText> cases = CommonBadTexts();
  cases.push_back({"the wrong shape", "[\"playerVo\"]"});
  cases.push_back({"fields of the wrong type", "{\"soldierCards\": 5, \"heroCardBag\": [], \"taskList\": {}}"});
  cases.push_back(
      {"absurd numbers", "{\"heroCardBag\": {\"hero_1\": {\"id\": \"hero_1\", \"level\": 1e12, \"price\": -1}}}"});
  cases.push_back({"unknown ids", "{\"soldierCards\": {\"gezi_3\": \"no_such_card\"}, \"soldierAdd\": [\"nope\"]}"});
  cases.push_back({"a very long key", "{\"soldierKilled\": {\"" + kLong + "\": 1}}"});
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.what);
    FreshProfile();
    UserDBManager& first = Start();
    // Brings the gold to the 3000 expected after the second start, an amount that a profile reset
    // to its beginnings would not show.
    first.AddGold(600);
    // The game lets go of the file before the test opens it directly; the block below then ends
    // the test's own connection before the game starts again.
    ProfileStorage::Close();
    {
      engine::ProfileDatabase db;
      ASSERT_TRUE(db.Open(file_).ok());
      db.saves().Set("playerVo", c.text);
      // A preference is damaged as well, in every case, and must not cost the player the other
      // preferences.
      db.prefs().SetString("tutorialStep", "\xC3\x28");
    }
    // Begins after the damage is done, so the errors counted below are those of the second start.
    engine::LogCapture log;
    UserDBManager& u = Start();
    EXPECT_EQ(u.gold, 3000) << "what the record does not hold is untouched";
    EXPECT_EQ(u.playerVo.soldierCards.size(), 49u) << "a whole board, whatever was lost";
    // The cell given "no_such_card" is caught here: an unknown id may not stay on the board.
    for (const auto& [cell, card] : u.playerVo.soldierCards)
      EXPECT_TRUE(card == "empty" || GameDateManager::Instance()->IsSoldierCard(card)) << cell << " " << card;
    size_t errors = 0;
    for (const engine::LogLine& line : log.lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_GE(errors, 1u);
    EXPECT_LE(errors, 2u) << "one line for what was unreadable, one for what was out of range";
    bool kept = false;
    // Only the prefix of the backup's key is fixed, so the keys are searched instead of asking for
    // one by name.
    for (const std::string& key : ProfileStorage::Saves().Keys()) kept = kept || key.rfind("playerVo.broken-", 0) == 0;
    EXPECT_TRUE(kept) << "the record as it was is kept";
  }
}

TEST(BadInput, DumpsShowWhatTheGameReadsWhateverTheProfileHolds) {
  ScratchFolder dir;
  const fs::path profile = dir / "profile.db";
  {
    engine::ProfileDatabase db;
    ASSERT_TRUE(db.Open(profile).ok());
    db.prefs().SetString("scene", "\xC3\x28 broken");
    db.saves().Set("notes", "\"\xFF\"");
    db.saves().Set("deep", Nested(100000));
  }
  {
    // A wider number than the game ever writes, put there by another program.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &raw), SQLITE_OK);
    // 8589934592 is 2 to the power of 33. Cut to its low 32 bits it would read as 0 gold; clamped
    // it reads as 2147483647.
    EXPECT_EQ(sqlite3_exec(raw, "INSERT OR REPLACE INTO prefs VALUES ('gold', 8589934592)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  mbapp::AppOptions o;
  o.headless = true;
  o.dataDir = std::string(MB_TEST_DATA) + "/headless";
  o.scene = "button_scene";
  o.profile = profile.string();
  mbapp::GameSession session(o);
  std::string error;
  int code = 0;
  ASSERT_TRUE(session.Start(&error, &code)) << error;
  EXPECT_EQ(session.database().prefs().GetInt("gold"), INT32_MAX);
  std::ostringstream messages;
  mbapp::ScriptRunner runner(session, messages);
  const fs::path dump = dir / "dump.json";
  ASSERT_EQ(runner.Run(mbapp::ParseScript("dump " + dump.string() + "\n")), 0) << messages.str();
  // This parse is a check in itself: it throws on invalid UTF-8, so the dump must have replaced
  // the broken bytes before writing.
  nlohmann::json j = nlohmann::json::parse(ScratchFolder::Read(dump));
  EXPECT_EQ(j["prefs"]["gold"], INT32_MAX) << "the clamped value the game reads";
  // Only the C3 is replaced; the 28 after it is a valid "(" and stays.
  EXPECT_EQ(j["prefs"]["scene"], "\xEF\xBF\xBD( broken");
  // The stored text is not valid JSON, so it appears as a string with its own quotes still inside.
  EXPECT_EQ(j["save"]["notes"], "\"\xEF\xBF\xBD\"");
  EXPECT_EQ(j["save"]["deep"], Nested(100000)) << "too deep to show as a tree, shown as its text";
}
