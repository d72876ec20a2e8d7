#pragma once
// The player's profile: every counter of the player, each mirrored into the preference store
// under its own key as it changes, and the player record (board, heroes, tasks) saved to the
// save store by SaveData. What one player action changes reaches the disk together (RunAction).
// A plain singleton created on first use; ProfileStorage::Close drops it, so a restart builds a
// fresh one from the file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/DEFINE.h"
#include "core/Singleton.h"
#include "profile/OrderedDic.h"
#include "profile/PlayerVo.h"
#include "profile/ProfileEvents.h"

class UserDBManager : public Singleton<UserDBManager> {
 public:
  // ---- fields (defaults are a new player's); scalars other than showOffLine and dicTaskLast
  // are stored under a preference key of the same name
  PlayerVo playerVo;
  int gold = 2400;
  int diamond = 0;
  int gameLevel = 1;
  std::string scene = DEFINE::SCENE;
  int luckValue = 0;
  int64_t offLineTime = 0;   // last-seen time read at start-up (the key moves on with every screen)
  bool showOffLine = false;  // offer offline income at start-up
  int64_t taskRushTime = 0;  // the local midnight at which the daily tasks refresh next
  int dailyTimes = 0;        // daily-shop purchases in the current 24-hour window
  int freeCard = 0;
  int64_t lastLoginTime = 0;  // start of the current daily-shop window
  int getCardNum = 1;
  int settlementBox = 0;
  int freeGacha = 1;
  int siginNum = 0;    // sign-in rewards taken since the last daily refresh
  int siginindex = 0;  // day of the seven-day sign-in, 0..6
  int gachaAdd = 0;
  std::string tutorialStep = DEFINE::STRING_EMPTY;
  int gameMainBox = 0;
  bool autoSkill = true;
  OrderedDic<int> dicTaskLast;  // task progress at the last check, per id of today's list

  // ---- hooks into the game controller (process-wide; see ProfileEvents)
  static void SetEvents(ProfileEvents events);
  static const ProfileEvents& Events();
  // The board's cell names from the hook, else "gezi_0" .. "gezi_48".
  static std::vector<std::string> BoardCellNames();

  // ---- player actions
  // Runs one player action so that it commits whole: every preference key and the "playerVo"
  // record it writes reach the disk in one transaction, so a kill at any moment leaves the
  // profile as it was before the action or as it is after it, never in between. Wrap each
  // action the player takes (a purchase, a merge, a move, a sale, a payout, opening a box,
  // claiming a task or a gift, a sign-in, a spin, a shop purchase, a hero upgrade, offline
  // income) in one call, with everything it changes inside fn:
  //
  //   db->RunAction([&] {
  //     game->SetCardValue(key, id);
  //     db->SaveData();
  //     db->ReduceGold(price);
  //   });
  //
  // Every operation below that changes the profile runs as an action of its own, so a single
  // change needs no wrapping; an action started inside another (or inside the start-up) joins
  // it, and nothing is stored until the outermost one ends.
  //
  // When the outermost action cannot be stored (a write or the commit fails, or fn throws),
  // nothing of it reaches the disk and every field of the profile is put back as it was when
  // the action began, so what the game shows and what the file holds agree; the game hears of
  // it through ProfileEvents::profileRestored, and an exception is passed on. When no
  // transaction can be begun at all, fn is not run. Returns whether the action was stored (for
  // one that joined another: whether nothing in the outer action has failed so far).
  // References into the profile taken inside fn do not survive a failed action.
  bool RunAction(const std::function<void()>& fn);

  // ---- start-up, saving and the daily clock
  // Loads a returning player or builds a new one, in one storage transaction. Needs the
  // configuration loaded and the profile storage open (see ProfileStorage).
  void InitUserDB();
  // Writes the player record as one save-store record "playerVo".
  void SaveData();
  // The daily refresh: new tasks, next midnight, a free card, the sign-in day. Does not save.
  void ResetTask();
  void ResetLastTask();
  // The main screen's daily clock, run every frame in Main: returns taskRushTime - now (taken
  // before any refresh); when that is negative the daily refresh runs and the record is saved.
  int64_t UpdateDailyClock();
  // Restarts the daily-shop window when 24 hours have passed since it began.
  void CheckDaliyDate();
  // Stamps now as the last-seen time (key only). Runs whenever a screen is shown.
  void SetOffLineData();
  std::string GetCurrentScene() const { return scene; }
  void SetScene(const std::string& value);
  void SetTutrialStep(const std::string& step);
  void SetLuck(int value);
  void SetAutoSkill();

  // ---- board and cards
  OrderedDic<std::string>& GetSoldierCardDic() { return playerVo.soldierCards; }
  void SetCardValue(std::string_view card_key, const std::string& card_value) {
    playerVo.SetCardValue(card_key, card_value);
  }
  std::string GetCardValue(std::string_view card_key) const { return playerVo.GetCardValue(card_key); }
  bool isCard(std::string_view card_key) const { return playerVo.isCard(card_key); }
  std::string CardType(std::string_view card_key) const { return playerVo.CardType(card_key); }
  bool IsNewCard(std::string_view newCardId) const { return playerVo.IsNewCard(newCardId); }
  bool IsBuyNewCard(std::string_view newCardId) const { return playerVo.IsNewCard(newCardId); }
  // Records the first compose of a card and saves.
  void BuyNewCard(std::string_view id);
  // Soldier cards buyable at the current level / every hero card, in card-table order.
  std::vector<std::string> CanBuySoldierCardList() const;
  std::vector<std::string> CanBuyHeroList() const;
  void AddSoldierStore(const std::string& id) { playerVo.AddSoldierStore(id); }
  // The oldest stored card, or "empty" (and a save) when the store is empty.
  std::string GetSoldierStorePop();
  void AddNewCard();
  // Gold price of the next new card: min(15000, getCardNum * 420).
  int GetBuyCardMoneny() const;

  // ---- heroes
  bool HasHero(std::string_view id) const { return playerVo.HasHero(id); }
  void UnLockHero(std::string_view id) { playerVo.AddHeroLevel(id, 1); }
  int GetHeroLevel(std::string_view id) const { return playerVo.GetHeroLevel(id); }
  // Counts an UpgradeHero task event, raises (or unlocks) the hero, saves.
  void AddHeroLevel(std::string_view id, int value);
  int GetHeroPrice(std::string_view id) const { return playerVo.GetHeroPrice(id); }
  void AddHeroPrice(std::string_view id, int value) { playerVo.AddHeroPrice(id, value); }
  void ReduceHeroPrice(std::string_view id, int value) { playerVo.ReduceHeroPrice(id, value); }

  // ---- currencies and counters: each writes its key at once and saturates at the int limits
  void AddGold(int value);
  void ReduceGold(int value);  // only when gold >= value
  void AddDiamond(int value);
  void ReduceDiamond(int value);  // callers check the balance first
  void AddFreeCard(int value);
  void ReduceFreeCard(int value);
  void AddSettlementBox(int value);
  void ReduceSettlementBox(int value);
  void OnGacha();  // only when a spin is left
  void AddGachaTimes(int value);
  void AddGachaAdd(int value);
  void ResetGachaAdd();
  void GetSiginReward();
  void AddGameMainBox();
  void ResetGameMainBox();
  void GetShopDaliy();
  void GameLevelAdd(int level);  // only below DEFINE::GAME_LEVEL_LIMIT

  // ---- tasks
  // Counts an event for the first task of the type; a move offers a notice and saves.
  void AddTaskValue(int type, int value);
  // Claims a task: marks it, flies and adds its gold, adds its diamonds, saves.
  void GetTask(const std::string& taskId);
  int GetTaskValue(const std::string& taskId) const { return playerVo.GetTaskValue(taskId); }
  int GetTaskState(const std::string& taskId) const { return playerVo.TaskState(taskId); }
  // One enemy death by our killer class; the caller saves it (a death stores it with its gold).
  void OnSoldierKill(const std::string& killer, const std::string& killed) { playerVo.OnSoldierKill(killer, killed); }
  int GetSoldierTypeDead(std::string_view key) const { return playerVo.GetSoldierTypeDead(key); }
  int GetSoldierKiller(std::string_view key) const { return playerVo.GetSoldierKiller(key); }
  int GetSoldierKillSoldier(std::string_view key) const { return playerVo.GetSoldierKillSoldier(key); }
  void RushLastTaskValue(const std::string& id) { dicTaskLast.Set(id, GetTaskValue(id)); }
  // After a battle: offers a notice for every task whose value moved since the last check.
  void OnGameFinish();

  // ---- the daily clock against a clock set back (UserDBManagerDaily.cpp)
  // Start-up: refreshes the day once a whole day has passed since the stored refresh time; a
  // clock set back more than a day only moves the next refresh to the coming midnight.
  void CheckTaskDay(int64_t now);
  // Moves taskRushTime to the coming midnight when it lies more than a day ahead (the clock
  // went back); true when it did. Nothing is refreshed.
  bool MendTaskRushTime(int64_t now);
  // True once 24 hours have passed since the daily-shop window began. A clock set back never
  // ends the window: its start moves back to now and the claims made in it stay counted.
  bool DaliyWindowOver(int64_t now);
  // The refresh's share of the daily systems: one free gacha spin when none is left.
  void OnNewTaskDay();

 private:
  friend class Singleton<UserDBManager>;
  UserDBManager() = default;
  // Copies are the snapshot a failed action returns to; nobody else copies the profile.
  UserDBManager(const UserDBManager&) = default;
  UserDBManager& operator=(const UserDBManager&) = default;
  // Puts the snapshot back into self unless self is no longer the profile (the action closed it).
  static void RestoreAfterFailedAction(UserDBManager* self, const UserDBManager& before);

  void LoadScalars();
  void StartNewPlayer(int64_t now);
  void RestoreReturningPlayer(int64_t now);
  void RushGoldDiamond() const;
  void CheckTaskCanGet() const;
};
