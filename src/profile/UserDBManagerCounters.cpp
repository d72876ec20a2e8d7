// UserDBManager: cards, heroes, currencies, counters and tasks. Every counter saturates at the
// 32-bit limits instead of overflowing.
#include <algorithm>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/Saturate.h"
#include "profile/ProfileKeys.h"
#include "profile/UserDBManager.h"

using profilekeys::WriteInt;

namespace {

// The price grows by this step for each card counted in getCardNum: none gives 0, 10 gives 4200
// and 35 gives 14700. The 36th step would give 15120, so from there on the cap of 15000 applies.
constexpr int kCardPriceStep = 420;
constexpr int kCardPriceCap = 15000;

}  // namespace

// ---- board and cards

void UserDBManager::BuyNewCard(std::string_view id) {
  // The purchase and its save form one transaction. If either throws or the commit fails,
  // RunAction also puts the fields in memory back, so the card is not left half bought.
  RunAction([&] {
    playerVo.BuyNewCard(id);
    SaveData();
  });
}

// Lists soldiers only, and only those that CardCanBuy accepts at the current gameLevel. Without a
// loaded configuration the list is empty, which a caller cannot tell apart from having nothing to
// buy.
std::vector<std::string> UserDBManager::CanBuySoldierCardList() const {
  std::vector<std::string> ids;
  GameDateManager* config = GameDateManager::Instance();
  if (!config) return ids;
  for (const auto& card : config->GetCardDic())
    if (card->type == SoldierType::Soldier && config->CardCanBuy(*card, gameLevel)) ids.push_back(card->id);
  return ids;
}

// Unlike the soldier list, this one applies no level condition: each hero card in the
// configuration is listed.
std::vector<std::string> UserDBManager::CanBuyHeroList() const {
  std::vector<std::string> ids;
  GameDateManager* config = GameDateManager::Instance();
  if (!config) return ids;
  for (const auto& card : config->GetCardDic())
    if (card->type == SoldierType::Hero) ids.push_back(card->id);
  return ids;
}

std::string UserDBManager::GetSoldierStorePop() {
  if (auto id = playerVo.PopSoldierStore()) return *id;
  SaveData();
  return DEFINE::STRING_EMPTY;
}

void UserDBManager::AddNewCard() {
  RunAction([&] {
    getCardNum = saturate::Add(getCardNum, 1);
    WriteInt("getCardNum", getCardNum);
  });
}

int UserDBManager::GetBuyCardMoneny() const {
  // The product saturates before the cap is applied, so a huge getCardNum still yields the cap
  // instead of wrapping round to a negative price.
  return std::min(kCardPriceCap, saturate::Mul(getCardNum, kCardPriceStep));
}

// ---- heroes

void UserDBManager::AddHeroLevel(std::string_view id, int value) {
  RunAction([&] {
    // AddTaskValue opens its own RunAction, which finds this transaction open and joins it. The
    // task progress and the hero's level are therefore stored together or not at all.
    AddTaskValue(TaskType::UpgradeHero, 1);
    playerVo.AddHeroLevel(id, value);
    SaveData();
  });
}

// ---- currencies and counters

void UserDBManager::AddGold(int value) {
  RunAction([&] {
    // The field changes first and the stored value is written from it. If the commit then fails,
    // RunAction restores the field from its copy, so memory and disk stay in step. The other
    // counters here follow the same pattern.
    gold = saturate::Add(gold, value);
    WriteInt("gold", gold);
    RushGoldDiamond();
  });
}

void UserDBManager::ReduceGold(int value) {
  // A price above the balance changes nothing and opens no transaction: 100 gold against 150 stays
  // 100, while 100 against 100 goes through and leaves 0. The caller gets no result, so it must
  // compare the balance itself to know whether it paid.
  if (gold < value) return;
  RunAction([&] {
    gold = saturate::Sub(gold, value);
    WriteInt("gold", gold);
    RushGoldDiamond();
  });
}

void UserDBManager::AddDiamond(int value) {
  RunAction([&] {
    diamond = saturate::Add(diamond, value);
    WriteInt("diamond", diamond);
    RushGoldDiamond();
  });
}

void UserDBManager::ReduceDiamond(int value) {
  RunAction([&] {
    diamond = saturate::Sub(diamond, value);
    WriteInt("diamond", diamond);
    RushGoldDiamond();
  });
}

void UserDBManager::AddFreeCard(int value) {
  RunAction([&] {
    freeCard = saturate::Add(freeCard, value);
    WriteInt("freeCard", freeCard);
  });
}

void UserDBManager::ReduceFreeCard(int value) {
  RunAction([&] {
    freeCard = saturate::Sub(freeCard, value);
    WriteInt("freeCard", freeCard);
  });
}

void UserDBManager::AddSettlementBox(int value) {
  RunAction([&] {
    settlementBox = saturate::Add(settlementBox, value);
    WriteInt("settlementBox", settlementBox);
  });
}

void UserDBManager::ReduceSettlementBox(int value) {
  RunAction([&] {
    settlementBox = saturate::Sub(settlementBox, value);
    WriteInt("settlementBox", settlementBox);
  });
}

void UserDBManager::OnGacha() {
  // With no free spin left the call ends before any transaction, so a spin cannot take the count
  // below zero.
  if (freeGacha <= 0) return;
  RunAction([&] {
    freeGacha -= 1;
    WriteInt("freeGacha", freeGacha);
  });
}

void UserDBManager::AddGachaTimes(int value) {
  RunAction([&] {
    freeGacha = saturate::Add(freeGacha, value);
    WriteInt("freeGacha", freeGacha);
  });
}

void UserDBManager::AddGachaAdd(int value) {
  RunAction([&] {
    gachaAdd = saturate::Add(gachaAdd, value);
    WriteInt("gachaAdd", gachaAdd);
  });
}

void UserDBManager::ResetGachaAdd() {
  RunAction([&] {
    gachaAdd = 0;
    WriteInt("gachaAdd", gachaAdd);
  });
}

void UserDBManager::GetSiginReward() {
  RunAction([&] {
    siginNum = saturate::Add(siginNum, 1);
    WriteInt("siginNum", siginNum);
  });
}

void UserDBManager::AddGameMainBox() {
  RunAction([&] {
    gameMainBox = saturate::Add(gameMainBox, 1);
    WriteInt("gameMainBox", gameMainBox);
  });
}

void UserDBManager::ResetGameMainBox() {
  RunAction([&] {
    gameMainBox = 0;
    WriteInt("gameMainBox", gameMainBox);
  });
}

void UserDBManager::GetShopDaliy() {
  RunAction([&] {
    dailyTimes = saturate::Add(dailyTimes, 1);
    WriteInt("dailyTimes", dailyTimes);
  });
}

void UserDBManager::GameLevelAdd(int level) {
  // Once the level has reached the limit, nothing is added or written.
  if (gameLevel >= DEFINE::GAME_LEVEL_LIMIT) return;
  RunAction([&] {
    gameLevel = saturate::Add(gameLevel, level);
    WriteInt("gameLevel", gameLevel);
  });
}

// ---- tasks

void UserDBManager::AddTaskValue(int type, int value) {
  RunAction([&] {
    // A result comes back only when a task moved, and only then is the listener told and the
    // profile saved. CheckTaskCanGet runs in either case. The listener is called inside the
    // transaction, before the commit.
    if (auto moved = playerVo.AddTaskValue(type, value)) {
      if (Events().addShowTaskUpdate) Events().addShowTaskUpdate(*moved);
      SaveData();
    }
    CheckTaskCanGet();
  });
}

void UserDBManager::GetTask(const std::string& taskId) {
  RunAction([&] {
    playerVo.GetTask(taskId);
    GameDateManager* config = GameDateManager::Instance();
    // A missing configuration or an unknown task gives null here, and then no reward is paid.
    // AddGold and AddDiamond join this transaction, so the claim and its reward are committed as
    // one.
    if (auto task = config ? config->GetTaskVo(taskId) : nullptr) {
      if (Events().flyGold) Events().flyGold(task->gold);
      AddGold(task->gold);
      AddDiamond(task->diamond);
    }
    CheckTaskCanGet();
    SaveData();
  });
}

void UserDBManager::OnGameFinish() {
  for (const std::string& id : playerVo.taskList) {
    // A task with no entry in dicTaskLast counts as 0, so one still at 0 stays silent. A task that
    // stood at 2 and is now at 3 is announced; one still at 2 is not.
    if (dicTaskLast.Get(id, 0) == GetTaskValue(id)) continue;
    if (Events().addShowTaskUpdate) Events().addShowTaskUpdate(id);
  }
}
