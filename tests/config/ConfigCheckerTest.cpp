/*
 * Breaks a small valid game configuration in one way at a time and checks that the checker reports
 * it in the exact words a designer would see. The first half works in memory: a fixture is parsed,
 * edited, turned back into text, read by the game's reader and passed to the checker with a
 * template lookup that needs no disk. The second half runs the check-config command on temporary
 * files and pins its exit code and printed summary. The fixture itself must give no problems, or
 * the other results would mean little.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config/ConfigChecker.h"
#include "config/GameDateReader.h"
#include "engine/resources/AssetPath.h"

using nlohmann::json;

namespace {

const std::string kDataDir = std::string(MB_TEST_DATA) + "/config";

// Reads the file anew on each call, so a case can damage its copy without affecting the next one.
json Fixture() {
  std::ifstream in(kDataDir + "/minimal_config.json");
  return json::parse(in);
}

// The fixture's templates are the three files under tests/data/config/data.
bool FixtureTemplates(const std::string& path) {
  // Given to the checker as its template lookup, so these tests decide by name which templates
  // exist. Perfabs/no is not listed here and is therefore reported as not found.
  return path == "Perfabs/test/unit" || path == "Perfabs/test/bullet" || path == "Perfabs/test/level";
}

// Goes through text, as a real file would: dump, parse, check, then one string per problem. A
// failed parse is recorded with EXPECT because the ASSERT macros return without a value and cannot
// be used in a function that returns one.
std::vector<std::string> Problems(const json& config) {
  GameDateReadResult read = GameDateReader::Parse(config.dump());
  EXPECT_TRUE(read.parsed) << read.formatError;
  std::vector<std::string> lines;
  for (const ConfigIssue& issue : ConfigChecker::CheckRead(read, FixtureTemplates)) lines.push_back(issue.ToString());
  return lines;
}

// Returns a reference into the given configuration, so assigning to a field of the result edits it
// in place. The first record with the id is used. A missing id throws, so a misspelt case fails
// instead of testing an unchanged fixture. The reference may dangle once records are added to or
// removed from the list.
json& Record(json& config, const char* list, const std::string& id) {
  for (json& r : config[list])
    if (r["id"] == id) return r;
  throw std::runtime_error("fixture has no record " + id);
}

// Erases the first record with the id and returns at once, since the later records have moved down
// by one. An id that is not in the list changes nothing.
void Remove(json& config, const char* list, const std::string& id) {
  json& l = config[list];
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i]["id"] == id) {
      l.erase(i);
      return;
    }
}

struct BrokenCase {
  const char* name;
  std::function<void(json&)> breakIt;
  std::string expected;  // one exact problem line
};

}  // namespace

// The baseline for the cases below: any problem in the untouched fixture would also turn up in
// their results.
TEST(ConfigChecker, FixtureIsClean) { EXPECT_EQ(Problems(Fixture()), std::vector<std::string>{}); }

// Looks for one expected line among those reported instead of comparing the whole list, because
// one edit can cause several problems. The level gap shows this: moving level_2 to show_level 3
// puts it outside 1..2 and also leaves level 2 without a line-up, so the same edit appears twice
// with a different expected line.
TEST(ConfigChecker, EachBrokenConfigurationNamesListRecordAndField) {
  // Each entry holds a label for the failure message, the edit that breaks the fixture and the
  // full problem line. A line names the list, the record id where there is one, the field and the
  // complaint, so rewording a checker message means changing it here too. Positions count from 0:
  // erase(7) on the sign-in list removes the eighth record and leaves seven.
  const std::vector<BrokenCase> cases = {
      {"next_id to a missing card", [](json& c) { Record(c, "card_data", "dao_1")["next_id"] = "dao_9"; },
       "card_data \"dao_1\" next_id: \"dao_9\" is not an id of card_data (or \"empty\")"},
      {"card of a missing kind", [](json& c) { Record(c, "card_data", "dao_2")["hero_id"] = "ghost"; },
       "card_data \"dao_2\" hero_id: \"ghost\" is not an id of soldier_data"},
      {"merge chain loops", [](json& c) { Record(c, "card_data", "dao_2")["next_id"] = "dao_1"; },
       "card_data \"dao_1\" next_id: the merge chain loops back to \"dao_1\" and never ends"},
      {"missing first card", [](json& c) { Remove(c, "card_data", "dao_1"); },
       "card_data id: the new player's first card \"dao_1\" is missing"},
      {"nothing buyable at level 1", [](json& c) { Record(c, "card_data", "dao_1")["unlock_value"] = 2; },
       "card_data unlock_value: no soldier card can be bought at level 1 (type 0, unlock_type 1, unlock_value 1 or "
       "less)"},
      {"cell name used as card id", [](json& c) { Record(c, "card_data", "archer_1")["id"] = "gezi_3"; },
       "card_data \"gezi_3\" id: board cell names cannot be card ids"},
      {"camera needs three numbers",
       [](json& c) {
         // The braces make a JSON list of two numbers, one short of the three a camera position
         // needs.
         Record(c, "card_data", "dao_2")["camera_pos"] = {0, 1};
       },
       "card_data \"dao_2\" camera_pos: needs exactly 3 numbers, found 2"},
      {"duplicate card id", [](json& c) { c["card_data"].push_back(Record(c, "card_data", "dao_2")); },
       "card_data \"dao_2\" id: used again; the game drops this record (the first one wins)"},
      {"bullet missing", [](json& c) { Record(c, "soldier_data", "archer_1")["bullet"] = "rock"; },
       "soldier_data \"archer_1\" bullet: \"rock\" is not an id of bullet_data (or \"empty\")"},
      {"ranged kind without bullet", [](json& c) { Record(c, "soldier_data", "archer_1")["bullet"] = "empty"; },
       "soldier_data \"archer_1\" bullet: a ranged kind (attack_type 2) needs a bullet to deal damage"},
      {"active skill missing", [](json& c) { Record(c, "soldier_data", "boss_a")["active_skill"] = "s_nope"; },
       "soldier_data \"boss_a\" active_skill: \"s_nope\" is not an id of skill_data (or \"empty\")"},
      {"boss without active skill", [](json& c) { Record(c, "soldier_data", "boss_a")["active_skill"] = "empty"; },
       "soldier_data \"boss_a\" active_skill: a Boss kind needs an active skill"},
      {"hero without upgrade", [](json& c) { c["upgrade_data"] = json::array(); },
       "soldier_data \"hero_a\" id: a hero needs an upgrade_data record under its id"},
      {"hero without card", [](json& c) { Remove(c, "card_data", "hero_a"); },
       "soldier_data \"hero_a\" id: a hero needs a card_data record under its id"},
      {"unknown combat class", [](json& c) { Record(c, "soldier_data", "daobing_1")["soldier_type"] = "pirate"; },
       "soldier_data \"daobing_1\" soldier_type: \"pirate\" is not a combat class (dunbing, daobing, fashi, "
       "gongjianshou, toushiche, cike, qishi, qiangbing, hero, boss)"},
      {"class without multiplier row", [](json& c) { Remove(c, "attack_power", "daobing"); },
       "soldier_data \"daobing_1\" soldier_type: class \"daobing\" has no attack_power row, so its hits use the "
       "multiplier 1"},
      {"never attacks", [](json& c) { Record(c, "soldier_data", "daobing_1")["attack_cd"] = 0; },
       "soldier_data \"daobing_1\" attack_cd: must be above 0 (attacks per second; 0 never attacks)"},
      {"spin that never ends", [](json& c) { Record(c, "skill_data", "s_spin")["skill_time"] = 0; },
       "skill_data \"s_spin\" skill_time: a spin (type 3) with no duration never ends"},
      {"missing template", [](json& c) { Record(c, "level_config_data", "level_2")["perfab_path"] = "Perfabs/no"; },
       "level_config_data \"level_2\" perfab_path: template \"Perfabs/no.json\" not found under the data folder"},
      {"level gap", [](json& c) { Record(c, "level_config_data", "level_2")["show_level"] = 3; },
       "level_config_data \"level_2\" show_level: 3 is outside 1..2 (one line-up per level)"},
      {"level gap reported as missing level",
       [](json& c) { Record(c, "level_config_data", "level_2")["show_level"] = 3; },
       "level_config_data show_level: no line-up for level 2"},
      {"two line-ups for one level", [](json& c) { Record(c, "level_config_data", "level_2")["show_level"] = 1; },
       "level_config_data \"level_2\" show_level: level 1 is already served by \"level_1\""},
      {"too few tasks",
       [](json& c) {
         // Keeps the tasks whose type is not 0 and cuts them to the first four, one below the five
         // the daily draw needs. The cut starts at begin() + 4, so the fixture must have at least
         // four such tasks.
         json keep = json::array();
         for (json& t : c["task_data"])
           if (t["type"] != 0) keep.push_back(t);
         keep.erase(keep.begin() + 4, keep.end());
         c["task_data"] = keep;
       },
       "task_data: the daily draw needs at least 5 tasks, found 4"},
      {"counted type without task", [](json& c) { Remove(c, "task_data", "t_merge"); },
       "task_data type: no task of type 5 (Compose), so its events count nothing"},
      {"kill task naming nobody", [](json& c) { Record(c, "task_data", "t_kill")["killed"] = "pirate"; },
       "task_data \"t_kill\" killer: a kill task whose killer and killed both name no soldier class never progresses"},
      {"uncompletable video task", [](json& c) { Record(c, "task_data", "t_kill")["type"] = 3; },
       "task_data \"t_kill\" type: no game event counts Video tasks, so a drawn one can never be finished"},
      {"too few sign-in days", [](json& c) { c["sigin_data"].erase(7); },
       "sigin_data: seven days and the day-7 bonus need at least 8 records, found 7"},
      {"gacha without hero slot", [](json& c) { Record(c, "gacha_data", "g2")["card_h"] = 0; },
       "gacha_data card_h: the wheel needs a hero slot (a record with card_h above 0)"},
      {"shop offer missing",
       [](json& c) {
         // r_gold exists in the fixture, so the complaint has to name the second entry and not the
         // whole list.
         Record(c, "shop_data", "s_gold")["arr_id"] = {"r_gold", "r_none"};
       },
       "shop_data \"s_gold\" arr_id: \"r_none\" is not an id of reward_data"},
      {"box offer without box", [](json& c) { Record(c, "reward_data", "r_box")["box_id"] = "empty"; },
       "reward_data \"r_box\" box_id: \"empty\" is not an id of box_data"},
      {"shop kind missing", [](json& c) { Remove(c, "shop_data", "s_gold"); }, "shop_data type: no \"gold\" section"},
      {"tutorial link broken", [](json& c) { Record(c, "tutorial_data", "t1")["off_line_step"] = "t9"; },
       "tutorial_data \"t1\" off_line_step: \"t9\" is not an id of tutorial_data"},
      {"tutorial never finishes", [](json& c) { Record(c, "tutorial_data", "t2")["next_step"] = "t1"; },
       "tutorial_data \"t1\" next_step: the chain from the first step loops and never reaches \"finish\""},
      {"sound key without record", [](json& c) { Remove(c, "sound_data", "Fail"); },
       "sound_data id: no record for the sound key \"Fail\""},
      {"wrong type", [](json& c) { Record(c, "soldier_data", "daobing_1")["hp"] = "lots"; },
       "soldier_data \"daobing_1\" hp: expected an integer, found a string"},
      {"fraction for an int", [](json& c) { Record(c, "card_data", "dao_1")["hero_num"] = 1.5; },
       "card_data \"dao_1\" hero_num: expected an integer, found a number with a fraction"},
      {"missing list", [](json& c) { c.erase("bullet_data"); },
       "bullet_data: missing list (every list key must be present)"},
      {"missing field", [](json& c) { Record(c, "attack_power", "hero").erase("boss"); },
       "attack_power \"hero\" boss: missing, reads as 0"},
      {"record that is not an object", [](json& c) { c["box_data"].push_back(7); },
       "box_data #1: expected a record (object), found an integer"},
  };
  for (const BrokenCase& bc : cases) {
    // A new copy for each case keeps the edits apart; otherwise a later case could pass because of
    // damage done by an earlier one.
    json config = Fixture();
    bc.breakIt(config);
    std::vector<std::string> lines = Problems(config);
    // The text after the check is built only when it fails. It then shows the case label, the line
    // wanted and the lines found.
    EXPECT_NE(std::find(lines.begin(), lines.end(), bc.expected), lines.end())
        << bc.name << "\n  expected: " << bc.expected << "\n  got:\n    "
        << (lines.empty() ? std::string("(no problems)") : [&] {
             // Joins the problems into one indented block; the lambda is called on the spot, and
             // only if there is at least one problem.
             std::string all;
             for (auto& l : lines) all += l + "\n    ";
             return all;
           }());
  }
}

TEST(ConfigChecker, EmptyTextIsARealIdButTheMarkerIsNot) {
  json config = Fixture();
  Record(config, "soldier_data", "daobing_1")["bullet"] = "";  // "" is an id, and no bullet has it
  // Makes the kind ranged, so that treating the empty text like the marker "empty" would give the
  // other message, that a ranged kind needs a bullet. The expected line instead reports an id that
  // does not exist.
  Record(config, "soldier_data", "daobing_1")["attack_type"] = 2;
  std::vector<std::string> lines = Problems(config);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "soldier_data \"daobing_1\" bullet: \"\" is not an id of bullet_data (or \"empty\")"),
            lines.end());
}

// Runs the command against real files. Templates are now looked up on disk under the asset root,
// so the root is pointed at the test data for the length of each test.
class CheckConfigCommand : public ::testing::Test {
 protected:
  // Remembers the old root before changing it, because the setting is shared by the whole process.
  // The process id in the folder name keeps test programs running at the same time out of each
  // other's files.
  void SetUp() override {
    previousRoot_ = engine::AssetPath::Root();
    engine::AssetPath::SetRoot(kDataDir + "/data");
    dir_ = std::filesystem::temp_directory_path() / ("mb_check_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  // Puts the shared root back so later tests find their assets, then deletes the folder with
  // everything written to it.
  void TearDown() override {
    engine::AssetPath::SetRoot(previousRoot_);
    std::filesystem::remove_all(dir_);
  }
  // The stream is a temporary that is closed at the end of its statement, so the text is on disk
  // before the path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // Returns the exit code and replaces output with what this run printed, so one string can serve
  // several runs in a row.
  int Run(const std::string& file, std::string& output) {
    std::ostringstream out;
    int code = RunCheckConfig(file, out);
    output = out.str();
    return code;
  }

  std::filesystem::path previousRoot_;
  std::filesystem::path dir_;
};

// The exit code is 0 for a file without problems, 1 when problems were found, and 2 when the file
// could not be read as a configuration at all.
TEST_F(CheckConfigCommand, ExitCodesAndSummary) {
  std::string out;
  std::string clean = Write("clean.json", Fixture().dump());
  EXPECT_EQ(Run(clean, out), 0) << out;
  EXPECT_EQ(out, "check-config: " + clean + ": no problems\n");

  // Two separate faults, one of them a missing template, give the summary "2 problems (1 of them
  // missing templates)". Missing templates are therefore part of the total, not added to it.
  json broken = Fixture();
  Record(broken, "card_data", "dao_1")["next_id"] = "dao_9";
  Record(broken, "level_config_data", "level_1")["perfab_path"] = "Perfabs/test/missing";
  std::string brokenPath = Write("broken.json", broken.dump());
  EXPECT_EQ(Run(brokenPath, out), 1);
  EXPECT_EQ(out,
            "card_data \"dao_1\" next_id: \"dao_9\" is not an id of card_data (or \"empty\")\n"
            "level_config_data \"level_1\" perfab_path: template \"Perfabs/test/missing.json\" not found under the "
            "data folder\n"
            "check-config: " +
                brokenPath + ": 2 problems (1 of them missing templates)\n");

  // Nothing is written under this name, so the command has to report a missing file and not a
  // syntax error.
  std::string missing = (dir_ / "nope.json").string();
  EXPECT_EQ(Run(missing, out), 2);
  EXPECT_EQ(out, "check-config: cannot read " + missing + ": no such file\n");

  std::string bad = Write("bad.json", "{\n  \"soldier_data\": [\n    {\"id\": tru}\n  ]\n}\n");
  EXPECT_EQ(Run(bad, out), 2);
  EXPECT_EQ(out.rfind("check-config: " + bad + ": not valid JSON at line 3, column", 0), 0u) << out;

  // Valid JSON of the wrong shape: it parses, yet still counts as unreadable with code 2, because
  // a list has no named tables to check.
  std::string notObject = Write("list.json", "[1, 2]");
  EXPECT_EQ(Run(notObject, out), 2);
  EXPECT_EQ(out, "check-config: " + notObject + ": the top level is a list, not an object of lists\n");
}
