/*
 * Changes the player record in memory: fills and edits the board, queues cards for it, levels
 * heroes, and draws and measures the day's tasks. Kill tasks and counted tasks take separate
 * paths: OnSoldierKill feeds three statistics maps, AddTaskValue feeds taskBag, and GetTaskValue
 * picks between them for TaskState. RushTask empties all of these before it draws, so progress
 * belongs to a single draw.
 */
#include "profile/PlayerVo.h"

#include <algorithm>

#include "config/DEFINE.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/MathUtils.h"
#include "core/Saturate.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"

using engine::Log;

namespace {

constexpr int kDailyTaskCount = 5;
// Joins two classes into one statistics key. OnSoldierKill writes with it and GetTaskValue reads
// with it; after a change, counts in saved records would no longer be found.
const std::string kKillJoin = "_kill_";

// Counters only ever move by whole events; saturate so a long-lived profile never wraps.
void CountUp(OrderedDic<int>& dic, const std::string& key) { dic.Set(key, saturate::Add(dic.Get(key, 0), 1)); }

}  // namespace

// ---- board and cards

void PlayerVo::InitData(const std::vector<std::string>& cellNames, const engine::PreferenceStore& prefs) {
  soldierCards = OrderedDic<std::string>();
  for (const std::string& cell : cellNames) {
    // Early builds kept cells as loose keys; a value left there is still honoured.
    std::string value = prefs.HasKey(cell) ? prefs.GetString(cell, DEFINE::STRING_EMPTY) : DEFINE::STRING_EMPTY;
    soldierCards.Set(cell, value);
  }
  // Comes after the loop, so it replaces any text stored for gezi_3; a board without that cell
  // only logs and gains none.
  SetCardValue("gezi_3", "dao_1");
}

void PlayerVo::SetCardValue(std::string_view card_key, const std::string& card_value) {
  // Find rather than Set, because Set would append an unknown name as a new cell and so change the
  // board.
  std::string* cell = soldierCards.Find(card_key);
  if (!cell) {
    Log::Info("SetCardValue --No_Key:" + std::string(card_key));
    return;
  }
  *cell = card_value;
}

std::string PlayerVo::GetCardValue(std::string_view card_key) const {
  return soldierCards.Get(card_key, DEFINE::STRING_EMPTY);
}

std::string PlayerVo::CardType(std::string_view card_key) const {
  return isCard(card_key) ? "soldierCards" : DEFINE::STRING_EMPTY;
}

void PlayerVo::AddSoldierStore(const std::string& id) {
  if (id != DEFINE::STRING_EMPTY) soldierAdd.push_back(id);
}

std::optional<std::string> PlayerVo::PopSoldierStore() {
  if (soldierAdd.empty()) return std::nullopt;
  std::string first = std::move(soldierAdd.front());
  soldierAdd.erase(soldierAdd.begin());
  return first;
}

// ---- heroes

void PlayerVo::AddHeroLevel(std::string_view id, int value) {
  HeroCardVo* hero = heroCardBag.Find(id);
  if (!hero) {
    // Level and price keep their defaults of 1 and 0: adding 3 to an unowned hero gives level 1,
    // and adding 3 again gives 4.
    HeroCardVo fresh;
    fresh.id = std::string(id);
    heroCardBag.Set(id, fresh);
    return;
  }
  hero->level = saturate::Add(hero->level, value);
}

int PlayerVo::GetHeroLevel(std::string_view id) const {
  const HeroCardVo* hero = heroCardBag.Find(id);
  return hero ? hero->level : 1;
}

int PlayerVo::GetHeroPrice(std::string_view id) const {
  const HeroCardVo* hero = heroCardBag.Find(id);
  return hero ? hero->price : 0;
}

void PlayerVo::AddHeroPrice(std::string_view id, int value) {
  HeroCardVo* hero = heroCardBag.Find(id);
  if (!hero) {
    Log::Error("AddHeroPrice: hero " + std::string(id) + " is not owned");
    return;
  }
  hero->price = saturate::Add(hero->price, value);
}

void PlayerVo::ReduceHeroPrice(std::string_view id, int value) {
  HeroCardVo* hero = heroCardBag.Find(id);
  if (!hero) {
    Log::Error("ReduceHeroPrice: hero " + std::string(id) + " is not owned");
    return;
  }
  hero->price = saturate::Sub(hero->price, value);
}

// ---- tasks

void PlayerVo::RushTask() {
  // Cleared ahead of the configuration check: without a configuration the list ends up empty
  // instead of keeping the previous tasks.
  taskFinish.clear();
  taskBag.Clear();
  soldierKilled.Clear();
  soldierKill.Clear();
  soldierKillsoldier.Clear();
  taskList.clear();

  GameDateManager* config = GameDateManager::Instance();
  if (!config) return;
  std::vector<std::string> candidates;
  for (const auto& task : config->GetTaskDic()) candidates.push_back(task->id);
  if (candidates.size() < static_cast<size_t>(kDailyTaskCount))
    Log::Error("RushTask: the task table has " + std::to_string(candidates.size()) + " tasks, " +
               std::to_string(kDailyTaskCount) + " are drawn each day");
  for (int n = 0; n < kDailyTaskCount && !candidates.empty(); ++n) {
    int count = static_cast<int>(candidates.size());
    // The clamp keeps i a usable index even if the draw lands on count itself.
    int i = std::clamp(MathUtils::GetRandomFloor(0.0f, static_cast<float>(count)), 0, count - 1);
    taskList.push_back(std::move(candidates[static_cast<size_t>(i)]));
    // Removing the drawn entry keeps it from being drawn again: with 8 tasks the draws pick from
    // 8, 7, 6, 5 and 4.
    candidates.erase(candidates.begin() + i);
  }
}

int PlayerVo::GetTaskValue(const std::string& taskId) const {
  GameDateManager* config = GameDateManager::Instance();
  auto task = config ? config->GetTaskVo(taskId) : nullptr;
  if (!task) {
    Log::Info("GetTaskValue==null??????");
    return 0;
  }
  if (task->type != TaskType::Kill) return taskBag.Get(taskId, 0);
  // A class missing from the soldier table puts no restriction on its side, so a task with only a
  // known killer counts every kill by that class.
  bool hasKiller = config->GetSoldierBySoldierType(task->killer) != nullptr;
  bool hasKilled = config->GetSoldierBySoldierType(task->killed) != nullptr;
  if (hasKiller && hasKilled) return GetSoldierKillSoldier(task->killer + kKillJoin + task->killed);
  if (hasKiller) return GetSoldierKiller(task->killer);
  if (hasKilled) return GetSoldierTypeDead(task->killed);
  return 0;
}

int PlayerVo::TaskState(const std::string& taskId) const {
  if (std::find(taskFinish.begin(), taskFinish.end(), taskId) != taskFinish.end()) return CurrentTaskState::Getted;
  GameDateManager* config = GameDateManager::Instance();
  auto task = config ? config->GetTaskVo(taskId) : nullptr;
  if (!task) return CurrentTaskState::Doing;  // the look-up has logged the id
  // Reaching the target is enough: with a target of 10, 9 is Doing and 10 is Finish.
  return GetTaskValue(taskId) < task->value ? CurrentTaskState::Doing : CurrentTaskState::Finish;
}

std::optional<std::string> PlayerVo::AddTaskValue(int type, int value) {
  GameDateManager* config = GameDateManager::Instance();
  auto task = config ? config->GetTaskVoByType(type) : nullptr;
  // Only the first task of a type ever moves; the configuration has one for every counted type.
  if (!task || task->type == TaskType::Kill) return std::nullopt;
  if (std::find(taskList.begin(), taskList.end(), task->id) == taskList.end()) return std::nullopt;
  // Kill tasks were turned away above, so GetTaskValue reads taskBag here. Progress may pass the
  // target.
  taskBag.Set(task->id, saturate::Add(GetTaskValue(task->id), value));
  return task->id;
}

// One kill raises a counter in each map, so a task naming either class or both finds its total
// with one look-up.
void PlayerVo::OnSoldierKill(const std::string& soliderTypeKiller, const std::string& soliderTypeKilled) {
  CountUp(soldierKill, soliderTypeKiller);
  CountUp(soldierKilled, soliderTypeKilled);
  CountUp(soldierKillsoldier, soliderTypeKiller + kKillJoin + soliderTypeKilled);
}
