/*
 * Runs the game's real config from the source assets through the loader, the reader and the
 * checker, and sets a minimum for what it must contain. The start-up test goes through
 * GameDateManager and the asset root that the fixture sets, while the others build the path
 * themselves and parse the text directly. The last test ties the config to the line-up plan in the
 * tools directory, matching level numbers to positions in the config's level list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "config/ConfigChecker.h"
#include "config/DEFINE.h"
#include "config/GameDateManager.h"
#include "config/GameDateReader.h"
#include "config/KeyCodes.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/scene/Scene.h"

namespace {

// Binary mode hands the bytes over without line-end translation. A file that cannot be opened
// gives an empty string, not an error, so a wrong path only shows when the caller parses the
// result.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Points the global asset root at the shipped assets for one test, then puts back the root it
// found.
class ShippedConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::AssetPath::Root();
    engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
  }
  void TearDown() override {
    engine::AssetPath::SetRoot(previousRoot_);
    // Loading the shipped config leaves this global at 40 or more, so it is set to 10 again for
    // the tests that follow.
    DEFINE::GAME_LEVEL_LIMIT = 10;
  }
  std::filesystem::path previousRoot_;
};

}  // namespace

TEST_F(ShippedConfig, LoadsAtStartUp) {
  engine::Scene scene;
  SceneContext::Scope useScene(scene);
  engine::LogCapture log;
  bool loaded = false;
  GameDateManager::Instance()->InitDate("game_config", [&] { loaded = true; });
  // The result arrives through the callback, so the scene gets three frames in which to deliver
  // it.
  for (int i = 0; i < 3; ++i) scene.Step(0.016f);
  // back() on an empty vector is undefined, hence the check before the last log text is used as
  // the message.
  ASSERT_TRUE(loaded) << (log.texts().empty() ? "" : log.texts().back());
  EXPECT_GE(DEFINE::GAME_LEVEL_LIMIT, 40) << "the last group of cells opens at level 40";
}

TEST_F(ShippedConfig, CrossReferencesAreCleanApartFromTemplatesNotYetWritten) {
  GameDateReadResult read = GameDateReader::Parse(ReadFile(std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json"));
  ASSERT_TRUE(read.parsed) << read.formatError;
  // Collecting the lines in one string makes a failure print every problem at once.
  std::string problems;
  for (const ConfigIssue& issue : ConfigChecker::CheckRead(read, ConfigChecker::TemplateFileExists))
    if (issue.kind != IssueKind::Template) problems += issue.ToString() + "\n";
  EXPECT_EQ(problems, "");
}

TEST_F(ShippedConfig, HoldsAFullGame) {
  GameDateReadResult read = GameDateReader::Parse(ReadFile(std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json"));
  ASSERT_TRUE(read.ok());
  const GameDate& d = read.data;
  // These maps hold pointers into read.data, so read must outlive them. Lookups below use at(),
  // which throws on an unknown id and so fails the test on a broken reference.
  std::map<std::string, const CardVo*> cards;
  for (const CardVo& c : d.card_data) cards.emplace(c.id, &c);
  std::map<std::string, const SoldierVo*> soldiers;
  for (const SoldierVo& s : d.soldier_data) soldiers.emplace(s.id, &s);
  std::map<std::string, const SkillVo*> skills;
  for (const SkillVo& s : d.skill_data) skills.emplace(s.id, &s);

  // Eight ordinary classes, each with a merge chain of at least six buyable-from tiers.
  std::map<std::string, size_t> longestChain;
  bool puncture = false;
  for (const CardVo& c : d.card_data) {
    if (c.type != SoldierType::Soldier || c.level != 1) continue;
    size_t length = 0;
    // Follows next_id to the marker "empty" and counts the starting card too: three linked cards
    // give a length of 3. The walk relies on chains that do not loop back.
    for (const CardVo* at = &c; at; at = at->next_id == "empty" ? nullptr : cards.at(at->next_id)) ++length;
    const SoldierVo* kind = soldiers.at(c.hero_id);
    // Several level 1 cards may share a class, so the longest chain counts; a class seen for the
    // first time starts from 0.
    longestChain[kind->soldier_type] = std::max(longestChain[kind->soldier_type], length);
    puncture = puncture || kind->attack_type == AttackType::Puncture;
  }
  EXPECT_EQ(longestChain.size(), 8u);
  for (const auto& [cls, length] : longestChain) EXPECT_GE(length, 6u) << cls;
  EXPECT_TRUE(puncture);

  // Heroes cover all four skill types; elites and bosses carry active skills.
  std::set<int> heroSkillTypes;
  int heroes = 0, elites = 0, bosses = 0;
  for (const SoldierVo& s : d.soldier_data) {
    if (s.type == SoldierType::Hero) {
      ++heroes;
      heroSkillTypes.insert(skills.at(s.active_skill)->type);
    }
    if (s.type == SoldierType::EliteSoldier || s.type == SoldierType::Boss) {
      (s.type == SoldierType::Boss ? bosses : elites)++;
      EXPECT_NE(s.active_skill, "empty") << s.id;
    }
  }
  EXPECT_GE(heroes, 4);
  // Set equality works both ways: a missing type fails, and so does one outside 1 to 4. The box
  // grades below are compared in the same manner.
  EXPECT_EQ(heroSkillTypes, (std::set<int>{1, 2, 3, 4}));
  EXPECT_GT(elites, 0);
  EXPECT_GT(bosses, 0);

  EXPECT_GE(d.task_data.size(), 10u);
  std::set<int> grades;
  for (const BoxVo& b : d.box_data) grades.insert(b.quality);
  EXPECT_EQ(grades, (std::set<int>{ShopQuality::Senior, ShopQuality::Epic, ShopQuality::Legend}));
  EXPECT_EQ(d.sigin_data.size(), 8u);
  ASSERT_EQ(d.gacha_data.size(), 8u);
  EXPECT_EQ(std::count_if(d.gacha_data.begin(), d.gacha_data.end(), [](const GachaVo& g) { return g.card_h > 0; }), 1);
  EXPECT_TRUE(std::any_of(d.tutorial_data.begin(), d.tutorial_data.end(), [](const TutorialVo& t) {
    return t.off_line_step != t.id;
  })) << "a restart in the middle of the tutorial resumes somewhere sensible";
  EXPECT_EQ(d.attack_power.size(), 10u);
}

// The line-up plan the level templates are written from: every tenth level has a boss, every
// card exists, cells fit the 7 x 7 enemy grid, and no level is easier than the one before.
TEST_F(ShippedConfig, LineUpPlanRisesLevelByLevel) {
  auto plan = nlohmann::json::parse(ReadFile(std::string(MB_SOURCE_ASSETS) + "/../tools/lineups.json"));
  GameDateReadResult read = GameDateReader::Parse(ReadFile(std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json"));
  ASSERT_TRUE(read.ok());
  std::map<std::string, int> cardType;
  for (const CardVo& c : read.data.card_data) cardType[c.id] = c.type;
  // Must stop the test on a mismatch, because the loop uses the plan's level numbers to index the
  // config list.
  ASSERT_EQ(plan["levels"].size(), read.data.level_config_data.size());
  double last = 0;
  for (const auto& level : plan["levels"]) {
    int n = level["level"];
    // Levels count from 1 and the list from 0, so level 10 is record 9.
    EXPECT_EQ(level["template"], read.data.level_config_data[static_cast<size_t>(n - 1)].perfab_path);
    // The comparison is strict, so two levels of equal value fail as well. With last starting at
    // 0, the first level needs a value above 0.
    EXPECT_GT(level["value"].get<double>(), last) << "level " << n;
    last = level["value"];
    std::set<std::pair<int, int>> used;
    bool boss = false;
    for (const auto& cell : level["cells"]) {
      std::string card = cell["card"];
      // Has to come before cardType[card], which would quietly add an unknown card with type 0.
      ASSERT_TRUE(cardType.count(card)) << card;
      boss = boss || cardType[card] == SoldierType::Boss;
      int row = cell["row"], col = cell["col"];
      EXPECT_TRUE(row >= 0 && row < 7 && col >= 0 && col < 7);
      EXPECT_TRUE(used.insert({row, col}).second) << "level " << n << " uses a cell twice";
    }
    // Checked in both directions: level 20 without a boss fails, and so does level 21 with one.
    EXPECT_EQ(boss, n % 10 == 0) << "level " << n;
  }
}
