// Files the game cannot play: check-config names each problem, and the game refuses the file
// with the very same lines instead of starting.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "config/ConfigChecker.h"
#include "config/GameDateManager.h"
#include "config/GameDateReader.h"
#include "core/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

using nlohmann::json;

namespace {

// Reads the file again on each call, so an edit made by one case never reaches the next.
// json::parse throws if the file is missing or malformed, which fails the calling test.
json Fixture() {
  std::ifstream in(std::string(MB_TEST_DATA) + "/config/minimal_config.json");
  return json::parse(in);
}

// Returns a reference into config, so assigning through it edits the document itself. An unknown
// id throws: a renamed fixture record then fails the test instead of leaving a case with nothing
// broken.
json& Record(json& config, const char* list, const std::string& id) {
  for (json& r : config[list])
    if (r["id"] == id) return r;
  throw std::runtime_error("fixture has no record " + id);
}

// Goes through text, dump and then Parse, so the checker gets its input the way it would from a
// file. The predicate accepts every path, which keeps missing template files out of the lines.
std::vector<std::string> CheckLines(const json& config) {
  GameDateReadResult read = GameDateReader::Parse(config.dump());
  std::vector<std::string> lines;
  for (const ConfigIssue& issue : ConfigChecker::CheckRead(read, [](const std::string&) { return true; }))
    lines.push_back(issue.ToString());
  return lines;
}

}  // namespace

TEST(Playability, EachUnplayableFileIsReportedAndRefusedWithTheSameLine) {
  struct Case {
    const char* name;
    std::function<void(json&)> breakIt;
    std::string line;
  };
  const std::vector<Case> cases{
      {"no levels", [](json& c) { c["level_config_data"] = json::array(); },
       "level_config_data: the list is empty, so battles would have no enemies"},
      {"fewer levels than the last unlock", [](json& c) { Record(c, "card_data", "archer_1")["unlock_value"] = 9; },
       "card_data \"archer_1\" unlock_value: unlocks at level 9, but level_config_data goes up to level 2"},
      {"a huge squad", [](json& c) { Record(c, "card_data", "dao_1")["hero_num"] = 100000; },
       "card_data \"dao_1\" hero_num: is 100000; a card holds at most 100 units"},
      {"negative box gold", [](json& c) { Record(c, "box_data", "b1")["min_gold"] = -1; },
       "box_data \"b1\" min_gold: must not be negative"},
      {"no hit points", [](json& c) { Record(c, "soldier_data", "daobing_1")["hp"] = 0; },
       "soldier_data \"daobing_1\" hp: must be above 0 (a unit with none is dead from the start)"},
      {"standing still", [](json& c) { Record(c, "soldier_data", "archer_1")["move_speed"] = 0; },
       "soldier_data \"archer_1\" move_speed: must be above 0 (the unit could never reach a target)"},
      {"no reach", [](json& c) { Record(c, "soldier_data", "daobing_1")["attack_range"] = 0; },
       "soldier_data \"daobing_1\" attack_range: must be above 0 (the unit could never reach a target)"},
      {"a hero without a level limit", [](json& c) { Record(c, "soldier_data", "hero_a")["limite_level"] = 0; },
       "soldier_data \"hero_a\" limite_level: a hero needs a level limit of 1 or more"},
      {"the tutorial starts finished", [](json& c) { c["tutorial_data"][0]["next_step"] = "finish"; },
       "tutorial_data \"t1\" next_step: the first step is the closing record, so no new player would ever see the "
       "tutorial"},
      {"a wheel of zero weights",
       [](json& c) {
         // The rule concerns the list as a whole, so every record is zeroed, and the expected line
         // names no id.
         for (json& g : c["gacha_data"]) g["weight"] = 0;
       },
       "gacha_data weight: every weight is 0, so the wheel cannot stop anywhere"},
  };
  engine::Scene scene;
  SceneContext::Scope context(scene);
  // Each case makes one edit in a fresh fixture and follows it down two paths, the checker and the
  // loader. For example, archer_1 unlocking at level 9, in a fixture whose levels end at 2, must
  // give the same line in both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json config = Fixture();
    c.breakIt(config);
    std::vector<std::string> lines = CheckLines(config);
    // One edit may bring up several problems, so the line may stand anywhere in the list; a
    // failure prints them all.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << ::testing::PrintToString(lines);

    // Opened after the checker has run and anew for each case, so a matching line can only come
    // from this load.
    engine::LogCapture log;
    EXPECT_FALSE(GameDateManager::Instance()->SetDataFromText(config.dump(), "cfg.json", nullptr));
    EXPECT_TRUE(log.Contains("game_config: cfg.json: " + c.line));
    EXPECT_NE(GameDateManager::Instance()->GetLoadState(), GameDateManager::LoadState::Loaded);
  }
  // The unedited fixture must load through the same call, which ties the refusals above to the
  // edits. It also shows that refused files do not block a good one afterwards.
  EXPECT_TRUE(GameDateManager::Instance()->SetDataFromText(Fixture().dump(), "cfg.json", nullptr))
      << "the fixture plays";
}
