#pragma once
// A profile test bench: a scene holding a small configuration, a manual clock the game's clock
// reads, a seeded random source, and a profile file in a scratch folder that a test starts,
// quits and starts again like the program does.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "config/DEFINE.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/SceneContext.h"
#include "engine/ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ProfileDatabase.h"
#include "profile/ProfileStorage.h"
#include "profile/UserDBManager.h"

namespace profiletest {

// 2024-03-10 15:00:00 on the wall clock, eight hours east of Greenwich.
inline const int64_t kStart = engine::Clock::FromCivil(2024, 3, 10, 15, 0, 0);
inline const int64_t kNextMidnight = engine::Clock::FromCivil(2024, 3, 11, 0, 0, 0);
constexpr int32_t kOffset = 8 * 3600;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

inline TaskVo Task(std::string id, int type, int value, std::string killer = "", std::string killed = "", int gold = 0,
                   int diamond = 0) {
  TaskVo t;
  t.id = std::move(id);
  t.type = type;
  t.value = value;
  t.killer = std::move(killer);
  t.killed = std::move(killed);
  t.gold = gold;
  t.diamond = diamond;
  return t;
}

// Two soldier classes ("daobing" and "qishi"), cards of each kind, ten line-ups, two tutorial
// steps and nine tasks: kill tasks whose classes exist or not, two of type Gacha, one each of
// Level, Compose and UpgradeHero.
inline GameDate TestConfig() {
  GameDate d;
  auto soldier = [&d](std::string id, std::string type, int kind) {
    SoldierVo s;
    s.id = std::move(id);
    s.soldier_type = std::move(type);
    s.type = kind;
    d.soldier_data.push_back(s);
  };
  soldier("dao_1", "daobing", SoldierType::Soldier);
  soldier("qi_1", "qishi", SoldierType::Soldier);
  soldier("hero_1", "hero", SoldierType::Hero);
  auto card = [&d](std::string id, int type, int unlockType, int unlockValue) {
    CardVo c;
    c.id = std::move(id);
    c.type = type;
    c.unlock_type = unlockType;
    c.unlock_value = unlockValue;
    c.next_id = DEFINE::STRING_EMPTY;
    d.card_data.push_back(c);
  };
  card("dao_1", SoldierType::Soldier, 1, 1);
  card("hero_1", SoldierType::Hero, 1, 1);
  card("qi_1", SoldierType::Soldier, 1, 3);
  card("dao_x", SoldierType::Soldier, 0, 0);
  card("hero_2", SoldierType::Hero, 1, 50);
  for (int i = 1; i <= 10; ++i) {
    LevelConfigVo l;
    l.id = "level_" + std::to_string(i);
    l.show_level = i;
    d.level_config_data.push_back(l);
  }
  for (const char* id : {"tut_1", "tut_2"}) {
    TutorialVo t;
    t.id = id;
    d.tutorial_data.push_back(t);
  }
  d.task_data = {
      Task("t_kill", TaskType::Kill, 3, "daobing", "qishi"),
      Task("t_kill_none", TaskType::Kill, 1, "nobody", "nothing"),
      Task("t_level", TaskType::Level, 5, "", "", 100, 2),
      Task("t_gacha1", TaskType::Gacha, 2),
      Task("t_gacha2", TaskType::Gacha, 2),
      Task("t_compose", TaskType::Compose, 3),
      Task("t_upgrade", TaskType::UpgradeHero, 1),
      Task("t_kill_killer", TaskType::Kill, 2, "daobing", "nothing"),
      Task("t_kill_killed", TaskType::Kill, 2, "nobody", "qishi"),
  };
  return d;
}

// The calls the profile made into the game controller, in order ("gold", "badge",
// "notice:t_level", "fly:100").
struct EventLog {
  std::vector<std::string> calls;
  ProfileEvents Hooks() {
    ProfileEvents e;
    e.rushGoldDiamond = [this] { calls.push_back("gold"); };
    e.checkTaskCanGet = [this] { calls.push_back("badge"); };
    e.addShowTaskUpdate = [this](const std::string& id) { calls.push_back("notice:" + id); };
    e.flyGold = [this](int gold) { calls.push_back("fly:" + std::to_string(gold)); };
    return e;
  }
};

// What the preference store of a closed profile file holds, as text ("2400", "\"No\"").
inline std::map<std::string, std::string> StoredPrefs(const std::filesystem::path& file) {
  engine::ProfileDatabase db;
  std::map<std::string, std::string> out;
  if (!db.Open(file).ok()) return out;
  for (const engine::PreferenceEntry& e : db.prefs().All()) {
    if (auto* i = std::get_if<int>(&e.value))
      out[e.key] = std::to_string(*i);
    else
      out[e.key] = "\"" + std::get<std::string>(e.value) + "\"";
  }
  return out;
}

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_unique<engine::ManualClockScope>(kStart, kOffset);
    engine::Random::Seed(20240310);
    context_ = std::make_unique<SceneContext::Scope>(scene_);
    GameDateManager::Instance()->SetData(TestConfig(), [] {});
    file_ = folder_ / "profile.db";
  }

  void TearDown() override {
    ProfileStorage::Close();
    UserDBManager::SetEvents({});
    DEFINE::GAME_LEVEL_LIMIT = 10;
    context_.reset();
  }

  // Opens the profile file and runs the start-up sequence, as the program does once the
  // configuration is loaded.
  UserDBManager& Start() {
    ProfileOpenResult opened = ProfileStorage::Open(file_);
    EXPECT_TRUE(opened.ok()) << opened.message;
    UserDBManager* user = UserDBManager::Instance();
    user->InitUserDB();
    return *user;
  }
  // Quits, lets the clock run on, and starts again.
  UserDBManager& Restart(int64_t secondsLater) {
    ProfileStorage::Close();
    engine::Clock::Advance(secondsLater);
    return Start();
  }
  // Forgets the profile file and turns the clock back, for one more case of a table.
  void FreshProfile() {
    ProfileStorage::Close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file_.string() + suffix);
    engine::Clock::SetManual(kStart, kOffset);
  }
  // What the preference store holds once the game has quit.
  std::map<std::string, std::string> Stored() {
    ProfileStorage::Close();
    return StoredPrefs(file_);
  }
  static int64_t Now() { return engine::Clock::LocalSeconds(); }

  ScratchFolder folder_;
  std::filesystem::path file_;
  engine::Scene scene_;

 private:
  std::unique_ptr<engine::ManualClockScope> clock_;
  std::unique_ptr<SceneContext::Scope> context_;
};

// The error lines a capture holds, in order: what the player's recovery told the log.
inline std::vector<std::string> ErrorLines(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const engine::LogLine& line : log.lines())
    if (line.level == engine::LogLevel::Error) out.push_back(line.text);
  return out;
}

inline bool Mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace profiletest
