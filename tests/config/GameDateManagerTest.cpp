/*
 * Loads altered copies of a small configuration into the game's data manager and checks its
 * lookups, formulas, texts and unlock rules. Most tests hand the text over directly, which builds
 * the tables at once. The last group writes a file under a temporary asset root and steps a scene,
 * since that way of loading is spread over frames and ends in a callback. The manager is a
 * singleton and loading also sets a global level limit, so the fixture resets the limit after each
 * test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "config/DEFINE.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/scene/Scene.h"

using nlohmann::json;

namespace {

// Parsed again on each call, so tests can edit their copy freely before loading it.
json Fixture() {
  std::ifstream in(std::string(MB_TEST_DATA) + "/config/minimal_config.json");
  return json::parse(in);
}

// Gives a reference into the configuration for editing in place, and throws if the id is missing
// so that a wrong id cannot go unnoticed. Tests that add a changed record copy it first, because
// growing a list can invalidate such references.
json& Record(json& config, const char* list, const std::string& id) {
  for (json& r : config[list])
    if (r["id"] == id) return r;
  throw std::runtime_error("fixture has no record " + id);
}

class GameDateManagerTest : public ::testing::Test {
 protected:
  // Each successful load overwrites this global with its number of line-ups, so it is set back to
  // 10 for tests that run later in the same process.
  void TearDown() override { DEFINE::GAME_LEVEL_LIMIT = 10; }

  // Expects the load to succeed and returns the shared manager, so a second Load in a test
  // replaces the data behind the reference already held. Tests of refused data call
  // SetDataFromText themselves.
  GameDateManager& Load(const json& config) {
    GameDateManager* m = GameDateManager::Instance();
    EXPECT_TRUE(m->SetDataFromText(config.dump(), "fixture", nullptr));
    return *m;
  }

  // Declared before the scope that uses it: members are destroyed in reverse order, so the scope
  // ends while the scene still exists.
  engine::Scene scene;
  SceneContext::Scope useScene{scene};
};

}  // namespace

TEST_F(GameDateManagerTest, FirstIdWinsAndHeroListKeepsFileOrderOnce) {
  json c = Fixture();
  json dup = Record(c, "card_data", "hero_a");
  dup["name"] = "second";
  c["card_data"].push_back(dup);
  json hero2 = dup;
  hero2["id"] = "hero_b";
  hero2["hero_id"] = "hero_b";
  // Goes to the front of the list, so file order makes hero_b the first hero although it was
  // created last. The repeated hero_a at the end is dropped: the first name stays and the card
  // count is 6, not 7.
  c["card_data"].insert(c["card_data"].begin(), hero2);
  // A bullet may share an id with a soldier: each table only compares with itself.
  json bullet = c["bullet_data"][0];
  bullet["id"] = "daobing_1";
  c["bullet_data"].push_back(bullet);

  GameDateManager& m = Load(c);
  EXPECT_EQ(m.GetHeroList(), (std::vector<std::string>{"hero_b", "hero_a"}));
  EXPECT_EQ(m.GetCardVo("hero_a")->name, "hero_a");
  EXPECT_EQ(m.GetCardDic().size(), 6u);
  EXPECT_NE(m.GetBulletVo("daobing_1"), nullptr);
  EXPECT_NE(m.GetSoldierVo("daobing_1"), nullptr);
  // Every caller gets the same shared record.
  EXPECT_EQ(m.GetCardVo("dao_1").get(), m.GetCardDic().At(1).get());
}

TEST_F(GameDateManagerTest, LevelLimitIsTheNumberOfLineUps) {
  json c = Fixture();
  // Clears the fixture's own line-ups so that the loop alone decides the count, which becomes the
  // limit of 25.
  c["level_config_data"] = json::array();
  for (int i = 1; i <= 25; ++i)
    c["level_config_data"].push_back({{"id", "l" + std::to_string(i)}, {"show_level", i}, {"perfab_path", "p"}});
  Load(c);
  EXPECT_EQ(DEFINE::GAME_LEVEL_LIMIT, 25);
  // No line-ups at all leaves nothing to fight: such a file is refused and the limit stays.
  c["level_config_data"] = json::array();
  engine::LogCapture log;
  // A refused file must leave the limit of the previous load alone: it stays 25 and does not drop
  // to 0.
  EXPECT_FALSE(GameDateManager::Instance()->SetDataFromText(c.dump(), "fixture", nullptr));
  EXPECT_TRUE(
      log.Contains("game_config: fixture: level_config_data: the list is empty, so battles would have no enemies"));
  EXPECT_EQ(DEFINE::GAME_LEVEL_LIMIT, 25);
}

// Each lookup must return null and log exactly one line ending in the key that was asked for.
TEST_F(GameDateManagerTest, LookupsOfMissingKeysLogTheirTexts) {
  GameDateManager& m = Load(Fixture());
  struct Case {
    std::function<bool()> lookupIsNull;
    std::string text;
  };
  // The lambdas below hold this by reference, so it has to live as long as the table of cases.
  const std::string k = "nope";
  const std::vector<Case> cases = {
      {[&] { return !m.GetSoldierVo(k); }, "GetSoldierVo  empty---key:nope"},
      {[&] { return !m.GetBulletVo(k); }, "GetBulletVo  empty---key:nope"},
      {[&] { return !m.GetSkillVo(k); }, "GetSkillVo  empty---key:nope"},
      {[&] { return !m.GetCardVo(k); }, "GetCardVo  empty---key:nope"},
      {[&] { return !m.GetUpgradeVo(k); }, "GetUpgradeVo  empty---key:nope"},
      {[&] { return !m.GetLevelConfigVo(k); }, "GetLevelConfigVo  empty---key:nope"},
      {[&] { return !m.GetSoundVo(k); }, "GetSoundVo  empty---key:nope"},
      {[&] { return !m.GetTaskVo(k); }, "GetTaskVo  empty---key:nope"},
      {[&] { return !m.GetShopDataVo(k); }, "GetShopDataVo  empty---key:nope"},
      {[&] { return !m.GetRewardDataVo(k); }, "GetShopVOVo  empty---key:nope"},
      {[&] { return !m.GetBoxVo(k); }, "GetShopVOVo  empty---key:nope"},
      {[&] { return !m.GetSiginVo(k); }, "GetSiginVo  empty---key:nope"},
      {[&] { return !m.GetGachaVo(k); }, "GetGachaVo  empty---key:nope"},
      {[&] { return !m.GetTutorialVo(k); }, "GetGachaVo  empty---key:nope"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so its list holds the line of this lookup alone.
    engine::LogCapture log;
    EXPECT_TRUE(c.lookupIsNull());
    EXPECT_EQ(log.texts(), std::vector<std::string>{c.text});
  }
  engine::LogCapture log;
  EXPECT_NE(m.GetSoldierVo("hero_a"), nullptr);
  EXPECT_TRUE(log.lines().empty()) << "a found record logs nothing";
}

TEST_F(GameDateManagerTest, EmptyTextIsARealIdNotTheMarker) {
  json c = Fixture();
  // Gives a real card the empty text as its id. The lookup must find it, while "empty", the marker
  // for no id, must not count as a card.
  Record(c, "card_data", "dao_2")["id"] = "";
  GameDateManager& m = Load(c);
  EXPECT_TRUE(m.IsSoldierCard(""));
  EXPECT_FALSE(m.IsSoldierCard("empty"));
}

// Covers both ways a multiplier can be missing. A defender class the table has no column for gives
// 1 silently, while an attacker class without a row gives 1 and logs the class, as qishi does
// here.
TEST_F(GameDateManagerTest, DamageMultiplierFallsBackToOne) {
  json c = Fixture();
  Record(c, "attack_power", "daobing")["cike"] = 1.4;
  Record(c, "attack_power", "daobing")["boss"] = 0.5;
  GameDateManager& m = Load(c);
  engine::LogCapture log;
  EXPECT_DOUBLE_EQ(m.GetPowerBySoldierType("daobing", "cike"), 1.4);
  EXPECT_DOUBLE_EQ(m.GetPowerBySoldierType("daobing", "boss"), 0.5);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_DOUBLE_EQ(m.GetPowerBySoldierType("daobing", "pirate"), 1.0);
  EXPECT_TRUE(log.lines().empty()) << "a defender class without a column is silent";
  EXPECT_DOUBLE_EQ(m.GetPowerBySoldierType("qishi", "cike"), 1.0);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"GetPowerBySoldierType  empty------attackerType:qishi"});
}

TEST_F(GameDateManagerTest, NextUnlockTakesTheNearestAndTheEarlierOnTies) {
  json c = Fixture();
  const json base = Record(c, "card_data", "dao_2");
  // Clones dao_2 and changes just the id and the three fields under test, so the candidates are
  // alike in everything else.
  auto card = [&base](const std::string& id, int type, int unlockType, int value) {
    json r = base;
    r["id"] = id;
    r["type"] = type;
    r["unlock_type"] = unlockType;
    r["unlock_value"] = value;
    return r;
  };
  // The order matters. From level 5, creat6 comes first among the cards at 6 but is passed over
  // for its type 4, and bylevel_off for its unlock_type 0. first6 and second6 then tie, and the
  // earlier one wins. at5 stands last, so finding it from level 0 shows that the search does not
  // stop at the first card above the level.
  c["card_data"] = json::array({card("at8", 0, 1, 8), card("creat6", 4, 1, 6), card("first6", 0, 1, 6),
                                card("second6", 1, 1, 6), card("bylevel_off", 0, 0, 6), card("at5", 0, 1, 5)});
  // Adds levels 3 to 8 to the fixture's two, which makes the level limit 8, the highest unlock
  // value used here.
  for (int i = 3; i <= 8; ++i)
    c["level_config_data"].push_back({{"id", "l" + std::to_string(i)}, {"show_level", i}, {"perfab_path", "p"}});
  GameDateManager& m = Load(c);
  EXPECT_EQ(m.GetNextUnlockCardName(5)->id, "first6");
  // Only levels above the given one count: from 6 the cards at 6 are already past, so at8 is next,
  // and from 8 nothing is left and the result is null.
  EXPECT_EQ(m.GetNextUnlockCardName(6)->id, "at8");
  EXPECT_EQ(m.GetNextUnlockCardName(8), nullptr);
  EXPECT_EQ(m.GetNextUnlockCardName(0)->id, "at5");
}

// Values grow by a fixed step for each level after the first, as base + step * (level - 1). For hp
// at level 5 that is 100 + 20 * 4 = 180, for the price at level 3 it is 10 + 5 * 2 = 20, and for
// the attack at level 3 it is 12.5 + 1.5 * 2 = 15.5.
TEST_F(GameDateManagerTest, HeroLevelFormulas) {
  json c = Fixture();
  json& hero = Record(c, "soldier_data", "hero_a");
  hero["hp"] = 100;
  hero["prices_num"] = 10;
  hero["attack"] = 12.5;
  Record(c, "upgrade_data", "hero_a")["hp"] = 20;
  Record(c, "upgrade_data", "hero_a")["prices_num"] = 5;
  Record(c, "upgrade_data", "hero_a")["attack"] = 1.5;
  GameDateManager& m = Load(c);
  EXPECT_FLOAT_EQ(m.GetHpByLevel("hero_a", 1), 100.0f);
  EXPECT_FLOAT_EQ(m.GetHpByLevel("hero_a", 5), 180.0f);
  EXPECT_DOUBLE_EQ(m.GetHeroPriceByLevel("hero_a", 1), 10);
  EXPECT_DOUBLE_EQ(m.GetHeroPriceByLevel("hero_a", 2), 15);
  EXPECT_DOUBLE_EQ(m.GetHeroPriceByLevel("hero_a", 3), 20);
  EXPECT_DOUBLE_EQ(m.GetAttackByLevel("hero_a", 3), 15.5);
  // Without an upgrade record the base holds at every level.
  EXPECT_FLOAT_EQ(m.GetHpByLevel("daobing_1", 7), 100.0f);
  EXPECT_DOUBLE_EQ(m.GetHeroGoldByLevel("daobing_1", 7), 1000);
  // Huge levels saturate instead of wrapping.
  EXPECT_FLOAT_EQ(m.GetHpByLevel("hero_a", 2000000000), 100.0f + 2147483647.0f);
}

TEST_F(GameDateManagerTest, ScansAndIndexLookups) {
  json c = Fixture();
  // A second task of the same type, placed at the end, to show that a search by type returns the
  // first one in file order.
  json extra = Record(c, "task_data", "t_gacha");
  extra["id"] = "t_gacha_2";
  c["task_data"].push_back(extra);
  GameDateManager& m = Load(c);
  EXPECT_EQ(m.GetTaskVoByType(TaskType::Gacha)->id, "t_gacha");
  EXPECT_EQ(m.GetTaskVoByType(TaskType::Video), nullptr);
  EXPECT_EQ(m.GetBossConfigVoByLevel(2)->id, "level_2");
  EXPECT_EQ(m.GetBossConfigVoByLevel(3), nullptr);
  EXPECT_EQ(m.GetSoldierBySoldierType("gongjianshou")->id, "archer_1");
  // Positions count from 0 and the fixture has two slots, so -1 and 2 are the nearest values
  // outside the range. Both give null.
  EXPECT_EQ(m.GetGachaVoByIndex(-1), nullptr);
  EXPECT_EQ(m.GetGachaVoByIndex(2), nullptr);
  EXPECT_EQ(m.GetGachaVoByIndex(1)->id, "g2");
  EXPECT_EQ(m.GetHeroCardGachaIndex(), 1);
  EXPECT_EQ(m.GetSiginVoByIndex(7)->id, "d8");
  EXPECT_EQ(m.GetSiginVoByIndex(8), nullptr);
  EXPECT_TRUE(m.SkillFinishByTime("s_spin"));
  EXPECT_FALSE(m.SkillFinishByTime("s_charge"));
  EXPECT_TRUE(m.CanFight("hero_a"));

  // Takes the hero slot away from g2. The result is then 2, one past the last position, so a
  // caller has to compare it with the slot count before using it as an index.
  c["gacha_data"][1]["card_h"] = 0;
  Load(c);
  EXPECT_EQ(m.GetHeroCardGachaIndex(), 2) << "no hero slot: the slot count";
}

TEST_F(GameDateManagerTest, TaskTexts) {
  json c = Fixture();
  Record(c, "soldier_data", "daobing_1")["name"] = "Swordsman";
  // Builds a task from t_level with a goal of 5. All texts are asked for with a progress of 2,
  // which is why they contain 2/5.
  auto add = [&](const std::string& id, int type, const std::string& killer, const std::string& killed) {
    json t = Record(c, "task_data", "t_level");
    t["id"] = id;
    t["type"] = type;
    t["killer"] = killer;
    t["killed"] = killed;
    t["value"] = 5;
    c["task_data"].push_back(t);
  };
  // Kill tasks name classes, and the text shows the name of a soldier of that class: gongjianshou
  // gives Archer and daobing gives Swordsman. A class without a soldier, such as pirate, leaves
  // the name out, and a killer of "empty" leaves out the "our side" part.
  add("k_both", 0, "gongjianshou", "daobing");
  add("k_none", 0, "empty", "pirate");
  add("k_killer", 0, "daobing", "empty");
  add("video", 3, "empty", "empty");
  // A type outside the known ones gives the text "empty" instead of failing.
  add("odd", 12, "empty", "empty");
  GameDateManager& m = Load(c);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"t_level", "Successfully broke through2/5times"},
      {"t_offline", "Get offline income2/5coin"},
      {"video", "Watch video2/5times"},
      {"t_buy", "Recruit minions2/5times"},
      {"t_merge", "Synthetic creeps2/5times"},
      {"t_skill", "Hero release skills2/5times"},
      {"t_hero", "Hero upgrade2/5times"},
      {"t_box", "Open treasure chest2/5"},
      {"t_gacha", "Turn the turntable2/5times"},
      {"t_kill", "kill enemy2/5Swordsman"},
      {"k_both", "our sideArcherkill enemy2/5Swordsman"},
      {"k_killer", "our sideSwordsmankill enemy2/5"},
      {"k_none", "kill enemy2/5"},
      {"odd", "empty"},
  };
  for (const auto& [id, text] : cases) EXPECT_EQ(m.GetTaskInfo(id, 2), text) << id;
}

TEST_F(GameDateManagerTest, CardRules) {
  GameDateManager& m = Load(Fixture());
  // Built by hand so that the two rules can be seen apart. Buying needs the level to reach
  // unlock_value, so 2 fails and 3 passes. Merging is refused even at level 99, far above the
  // upgrade_value of 1, because of the upgrade_type.
  CardVo card;
  card.unlock_type = 1;
  card.unlock_value = 3;
  card.upgrade_type = 2;
  card.upgrade_value = 1;
  EXPECT_FALSE(m.CardCanBuy(card, 2));
  EXPECT_TRUE(m.CardCanBuy(card, 3));
  EXPECT_FALSE(m.CardCanUpgrade(card, 99)) << "only upgrade_type 1 merges by level";
  EXPECT_TRUE(m.IsOtherCard("hero_a"));
  EXPECT_FALSE(m.IsOtherCard("dao_1"));
}

// ---- loading from the data folder, over frames

class GameDateLoadTest : public GameDateManagerTest {
 protected:
  // Creates the folder but no file in it, which is the state the missing-file case relies on. The
  // old asset root is saved because it is shared by the whole process.
  void SetUp() override {
    previousRoot_ = engine::AssetPath::Root();
    dir_ = std::filesystem::temp_directory_path() / ("mb_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "myjson");
    engine::AssetPath::SetRoot(dir_);
  }
  // Restores the shared root and deletes the folder, then runs the base version, which resets the
  // level limit.
  void TearDown() override {
    engine::AssetPath::SetRoot(previousRoot_);
    std::filesystem::remove_all(dir_);
    GameDateManagerTest::TearDown();
  }
  // Replaces any earlier content, and the temporary stream closes within the statement, so the
  // file is complete before the next load starts.
  void WriteConfig(const std::string& text) { std::ofstream(dir_ / "myjson" / "game_config.json") << text; }
  std::string ShownPath() const {
    // Messages show the resolved path, which differs from dir_ when the temporary folder is
    // reached through a symbolic link. The weak form also works while the file does not exist yet.
    return std::filesystem::weakly_canonical(dir_ / "myjson" / "game_config.json").string();
  }
  // Runs InitDate and a few frames; returns how often the callback ran.
  int LoadOverFrames(int frames, engine::LogCapture& log) {
    int calls = 0;
    // The callback refers to the local counter, so the load has to finish or fail within the given
    // frames; a later call would write to a variable that is gone.
    GameDateManager::Instance()->InitDate("game_config", [&] { ++calls; });
    // The capture must already be open when this runs, since the first line in it is expected to
    // be the start message.
    EXPECT_EQ(log.texts().front(), "开始加载");
    for (int i = 0; i < frames; ++i) scene.Step(0.016f);
    return calls;
  }
  // Keeps the error lines in the order they were logged and drops the rest, such as the start
  // message.
  std::vector<std::string> Errors(const engine::LogCapture& log) const {
    std::vector<std::string> out;
    for (const auto& l : log.lines())
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  }

  std::filesystem::path previousRoot_;
  std::filesystem::path dir_;
};

TEST_F(GameDateLoadTest, CompletesOverFramesAndCallsBackOnce) {
  WriteConfig(Fixture().dump());
  engine::LogCapture log;
  int calls = 0;
  GameDateManager* m = GameDateManager::Instance();
  m->InitDate("game_config", [&] { ++calls; });
  EXPECT_EQ(log.texts(), std::vector<std::string>{"开始加载"});
  EXPECT_EQ(calls, 0) << "InitDate returns before the file is read";
  scene.Step(0.016f);  // the manager's first frame issues the read
  EXPECT_EQ(calls, 0);
  scene.Step(0.016f);  // the next one sees it done and builds the tables
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(m->GetLoadState(), GameDateManager::LoadState::Loaded);
  EXPECT_EQ(DEFINE::GAME_LEVEL_LIMIT, 2);
  // Further frames must not run the callback again once the data is loaded.
  for (int i = 0; i < 5; ++i) scene.Step(0.016f);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameDateLoadTest, FailedLoadsNeverCallBackAndSayWhatIsWrong) {
  {
    // Each block has its own capture, so the errors of one failed load do not appear in the next.
    // This first one runs before any file is written.
    engine::LogCapture log;
    EXPECT_EQ(LoadOverFrames(4, log), 0);
    EXPECT_EQ(Errors(log), std::vector<std::string>{"game_config: cannot read " + ShownPath() +
                                                    " (the file is missing or unreadable)"});
    EXPECT_EQ(GameDateManager::Instance()->GetLoadState(), GameDateManager::LoadState::Failed);
    EXPECT_EQ(GameDateManager::Instance()->GetLoadErrors(), Errors(log));
  }
  {
    WriteConfig("{\n  \"soldier_data\": [,]\n}");
    engine::LogCapture log;
    EXPECT_EQ(LoadOverFrames(4, log), 0);
    ASSERT_EQ(Errors(log).size(), 1u);
    EXPECT_EQ(Errors(log)[0].rfind("game_config: " + ShownPath() + ": not valid JSON at line 2, column 20: ", 0), 0u)
        << Errors(log)[0];
  }
  {
    json c = Fixture();
    // Two faults in one file must both be reported by a single load, so the reader may not stop at
    // the first.
    Record(c, "card_data", "dao_1")["add_cd"] = "soon";
    c.erase("tutorial_data");
    WriteConfig(c.dump());
    engine::LogCapture log;
    EXPECT_EQ(LoadOverFrames(4, log), 0);
    EXPECT_EQ(Errors(log),
              (std::vector<std::string>{
                  "game_config: " + ShownPath() + ": card_data \"dao_1\" add_cd: expected a number, found a string",
                  "game_config: " + ShownPath() + ": tutorial_data: missing list (every list key must be present)"}));
  }
}

TEST_F(GameDateLoadTest, AbsentKeysReadAsZeroAndEmptyListsAreFine) {
  json c = Fixture();
  // A missing field is tolerated and reads as 0 or empty text, unlike a field of the wrong type.
  // In the same way box_data may be an empty list, while a list key that is absent altogether
  // makes the load fail.
  Record(c, "soldier_data", "daobing_1").erase("defense");
  Record(c, "soldier_data", "daobing_1").erase("name");
  c["box_data"] = json::array();
  WriteConfig(c.dump());
  engine::LogCapture log;
  // Two frames are enough: the first issues the read and the second builds the tables and calls
  // back.
  EXPECT_EQ(LoadOverFrames(2, log), 1);
  auto soldier = GameDateManager::Instance()->GetSoldierVo("daobing_1");
  EXPECT_EQ(soldier->defense, 0);
  EXPECT_EQ(soldier->name, "");
  EXPECT_TRUE(GameDateManager::Instance()->GetBoxDic().empty());
}
