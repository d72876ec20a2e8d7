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

constexpr int kCardPriceStep = 420;
constexpr int kCardPriceCap = 15000;

}  // namespace

// ---- board and cards

void UserDBManager::BuyNewCard(std::string_view id) {
  playerVo.BuyNewCard(id);
  SaveData();
}

std::vector<std::string> UserDBManager::CanBuySoldierCardList() const {
  std::vector<std::string> ids;
  GameDateManager* config = GameDateManager::Instance();
  if (!config) return ids;
  for (const auto& card : config->GetCardDic())
    if (card->type == SoldierType::Soldier && config->CardCanBuy(*card, gameLevel)) ids.push_back(card->id);
  return ids;
}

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
  getCardNum = saturate::Add(getCardNum, 1);
  WriteInt("getCardNum", getCardNum);
}

int UserDBManager::GetBuyCardMoneny() const {
  return std::min(kCardPriceCap, saturate::Mul(getCardNum, kCardPriceStep));
}

// ---- heroes

void UserDBManager::AddHeroLevel(std::string_view id, int value) {
  AddTaskValue(TaskType::UpgradeHero, 1);
  playerVo.AddHeroLevel(id, value);
  SaveData();
}

// ---- currencies and counters

void UserDBManager::AddGold(int value) {
  gold = saturate::Add(gold, value);
  WriteInt("gold", gold);
  RushGoldDiamond();
}

void UserDBManager::ReduceGold(int value) {
  if (gold < value) return;
  gold = saturate::Sub(gold, value);
  WriteInt("gold", gold);
  RushGoldDiamond();
}

void UserDBManager::AddDiamond(int value) {
  diamond = saturate::Add(diamond, value);
  WriteInt("diamond", diamond);
  RushGoldDiamond();
}

void UserDBManager::ReduceDiamond(int value) {
  diamond = saturate::Sub(diamond, value);
  WriteInt("diamond", diamond);
  RushGoldDiamond();
}

void UserDBManager::AddFreeCard(int value) {
  freeCard = saturate::Add(freeCard, value);
  WriteInt("freeCard", freeCard);
}

void UserDBManager::ReduceFreeCard(int value) {
  freeCard = saturate::Sub(freeCard, value);
  WriteInt("freeCard", freeCard);
}

void UserDBManager::AddSettlementBox(int value) {
  settlementBox = saturate::Add(settlementBox, value);
  WriteInt("settlementBox", settlementBox);
}

void UserDBManager::ReduceSettlementBox(int value) {
  settlementBox = saturate::Sub(settlementBox, value);
  WriteInt("settlementBox", settlementBox);
}

void UserDBManager::OnGacha() {
  if (freeGacha <= 0) return;
  freeGacha -= 1;
  WriteInt("freeGacha", freeGacha);
}

void UserDBManager::AddGachaTimes(int value) {
  freeGacha = saturate::Add(freeGacha, value);
  WriteInt("freeGacha", freeGacha);
}

void UserDBManager::AddGachaAdd(int value) {
  gachaAdd = saturate::Add(gachaAdd, value);
  WriteInt("gachaAdd", gachaAdd);
}

void UserDBManager::ResetGachaAdd() {
  gachaAdd = 0;
  WriteInt("gachaAdd", gachaAdd);
}

void UserDBManager::GetSiginReward() {
  siginNum = saturate::Add(siginNum, 1);
  WriteInt("siginNum", siginNum);
}

void UserDBManager::AddGameMainBox() {
  gameMainBox = saturate::Add(gameMainBox, 1);
  WriteInt("gameMainBox", gameMainBox);
}

void UserDBManager::ResetGameMainBox() {
  gameMainBox = 0;
  WriteInt("gameMainBox", gameMainBox);
}

void UserDBManager::GetShopDaliy() {
  dailyTimes = saturate::Add(dailyTimes, 1);
  WriteInt("dailyTimes", dailyTimes);
}

void UserDBManager::GameLevelAdd(int level) {
  if (gameLevel >= DEFINE::GAME_LEVEL_LIMIT) return;
  gameLevel = saturate::Add(gameLevel, level);
  WriteInt("gameLevel", gameLevel);
}

// ---- tasks

void UserDBManager::AddTaskValue(int type, int value) {
  if (auto moved = playerVo.AddTaskValue(type, value)) {
    if (Events().addShowTaskUpdate) Events().addShowTaskUpdate(*moved);
    SaveData();
  }
  CheckTaskCanGet();
}

void UserDBManager::GetTask(const std::string& taskId) {
  playerVo.GetTask(taskId);
  GameDateManager* config = GameDateManager::Instance();
  if (auto task = config ? config->GetTaskVo(taskId) : nullptr) {
    if (Events().flyGold) Events().flyGold(task->gold);
    AddGold(task->gold);
    AddDiamond(task->diamond);
  }
  CheckTaskCanGet();
  SaveData();
}

void UserDBManager::OnGameFinish() {
  for (const std::string& id : playerVo.taskList) {
    if (dicTaskLast.Get(id, 0) == GetTaskValue(id)) continue;
    if (Events().addShowTaskUpdate) Events().addShowTaskUpdate(id);
  }
}
