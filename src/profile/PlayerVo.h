#pragma once
// The persisted player record: the board, the cards ever composed, the owned heroes, the soldier
// store, and today's tasks with their progress and kill statistics. Owned by UserDBManager and
// written to the save store as one record ("playerVo") by UserDBManager::SaveData.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/HeroCardVo.h"
#include "profile/OrderedDic.h"

namespace engine {
class PreferenceStore;
}

class PlayerVo {
 public:
  // ---- fields, in the order they are saved
  OrderedDic<std::string> soldierCards;    // board cell -> card id or "empty", in board order
  OrderedDic<int> soldierKilled;           // today's enemy deaths per soldier_type of the dead unit
  OrderedDic<int> soldierKill;             // today's kills per soldier_type of our killing unit
  OrderedDic<int> soldierKillsoldier;      // today's kills per "<killer>_kill_<killed>"
  OrderedDic<std::string> soldierCardBag;  // card ids composed at least once -> "getted"
  OrderedDic<HeroCardVo> heroCardBag;      // owned heroes by hero id
  OrderedDic<int> taskBag;                 // today's progress of non-kill tasks by task id
  std::vector<std::string> taskFinish;     // today's claimed task ids and claimed gift tiers
  std::vector<std::string> soldierAdd;     // soldier store: card ids waiting for a free cell
  std::vector<std::string> taskList;       // today's five task ids, in the order drawn

  bool operator==(const PlayerVo&) const = default;

  // ---- board and cards
  // A new player's board: one cell per name, in the given (board) order, holding the text the
  // preference store has under the cell's name or "empty"; then "dao_1" on "gezi_3".
  void InitData(const std::vector<std::string>& cellNames, const engine::PreferenceStore& prefs);
  // Sets a cell the board has; an unknown cell logs "SetCardValue --No_Key:<cell>".
  void SetCardValue(std::string_view card_key, const std::string& card_value);
  // The cell's card id, or "empty" when the board has no such cell.
  std::string GetCardValue(std::string_view card_key) const;
  bool isCard(std::string_view card_key) const { return soldierCards.ContainsKey(card_key); }
  // "soldierCards" for a cell of the board, else "empty".
  std::string CardType(std::string_view card_key) const;
  // True when the card was never composed before.
  bool IsNewCard(std::string_view newCardId) const { return !soldierCardBag.ContainsKey(newCardId); }
  void BuyNewCard(std::string_view id) { soldierCardBag.Set(id, "getted"); }
  // Appends to the soldier store unless id is "empty".
  void AddSoldierStore(const std::string& id);
  // Removes and returns the oldest stored card id; nothing when the store is empty.
  std::optional<std::string> PopSoldierStore();

  // ---- heroes
  bool HasHero(std::string_view id) const { return heroCardBag.ContainsKey(id); }
  // The owned hero's record, or nullptr. Valid until the next change of heroCardBag.
  const HeroCardVo* GetHeroCaredVo(std::string_view id) const { return heroCardBag.Find(id); }
  // A hero not owned yet enters at level 1 with price 0 (value unused); otherwise level += value.
  void AddHeroLevel(std::string_view id, int value);
  int GetHeroLevel(std::string_view id) const;  // 1 when not owned
  int GetHeroPrice(std::string_view id) const;  // 0 when not owned
  // price += value / -= value of an owned hero; a hero not owned is left alone (and logged).
  void AddHeroPrice(std::string_view id, int value);
  void ReduceHeroPrice(std::string_view id, int value);

  // ---- tasks and kill statistics (need the task and soldier tables)
  // The daily draw: clears today's progress, claims and kill statistics, then draws five task ids
  // uniformly without repetition from the task table (file order is the candidate order).
  void RushTask();
  // Progress of a task: taskBag for counted tasks, the kill statistics for kill tasks. A task id
  // without a record logs "GetTaskValue==null??????" and gives 0.
  int GetTaskValue(const std::string& taskId) const;
  // CurrentTaskState: Getted when claimed, else Doing below the target, else Finish.
  int TaskState(const std::string& taskId) const;
  // Marks the task claimed.
  void GetTask(const std::string& taskId) { taskFinish.push_back(taskId); }
  // Counts an event for the first task of the type (file order) when it is one of today's
  // tasks and not a kill task. Returns the id of the task that moved, or nothing.
  std::optional<std::string> AddTaskValue(int type, int value);
  // One kill by a unit of class killer of an enemy of class killed.
  void OnSoldierKill(const std::string& soliderTypeKiller, const std::string& soliderTypeKilled);
  int GetSoldierKillSoldier(std::string_view key) const { return soldierKillsoldier.Get(key, 0); }
  int GetSoldierKiller(std::string_view key) const { return soldierKill.Get(key, 0); }
  int GetSoldierTypeDead(std::string_view key) const { return soldierKilled.Get(key, 0); }
};
