// Game: random soldier and hero cards, and the three kinds of box (settlement, main,
// configured). Every grant is made before a screen shows it; each box opening is one whole
// action on the profile.
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/log/Log.h"
#include "game/Game.h"
#include "meta/GetBoxUI.h"
#include "profile/UserDBManager.h"

namespace {

const std::string kGoldName = "Texture/UI/txt_jinbi";

std::string NameIcon(const std::string& cardId) {
  GameDateManager* config = GameDateManager::Instance();
  auto card = config ? config->GetCardVo(cardId) : nullptr;
  auto soldier = card ? config->GetSoldierVo(card->hero_id) : nullptr;
  return soldier ? soldier->name_icon : DEFINE::STRING_EMPTY;
}

void AddIfGranted(GetBoxVoList& list, GetBoxVo line) {
  if (line.IsGranted()) list.push_back(std::move(line));
}

// A box opening that could not be stored shows nothing: the profile is back as it was.
void HideIfRefused(Game& game, bool stored) {
  if (stored) return;
  if (GetBoxUI* ui = game.getboxUI.get()) ui->Hide();
}

// A chance roll of a box: passes when a draw of 0..99 is not above the ratio.
bool Roll(int ratio) { return MathUtils::GetRandomFloor(0, 100) <= ratio; }

}  // namespace

GetBoxVo Game::GetRandomSoliderBoxVo(int value) {
  UserDBManager* db = UserDBManager::Instance();
  std::vector<std::string> candidates = db->CanBuySoldierCardList();
  GetBoxVo line;
  line.type = RewardType::Solider;
  if (candidates.empty()) {
    engine::Log::Error("GetRandomSoliderBoxVo: no soldier card to draw at level " + std::to_string(db->gameLevel));
    return line;
  }
  int i = MathUtils::GetRandomFloor(0, static_cast<float>(candidates.size()));
  line.id = candidates[static_cast<size_t>(i)];
  line.name = NameIcon(line.id);
  line.Value = value;
  for (int k = 0; k < value; ++k) {
    std::string key = GetNewCardKey();
    if (!GameUtils::IsEmpty(key))
      SetCardValue(key, line.id);
    else
      db->AddSoldierStore(line.id);
  }
  return line;
}

GetBoxVo Game::GetRandomHeroBoxVo(int value) {
  UserDBManager* db = UserDBManager::Instance();
  std::vector<std::string> candidates = db->CanBuyHeroList();
  GetBoxVo line;
  line.type = RewardType::Hero;
  if (candidates.empty()) {
    engine::Log::Error("GetRandomHeroBoxVo: no hero card to draw");
    return line;
  }
  int i = MathUtils::GetRandomFloor(0, static_cast<float>(candidates.size()));
  line.id = candidates[static_cast<size_t>(i)];
  line.name = NameIcon(line.id);
  line.Value = value;
  for (int k = 0; k < value; ++k) {
    if (db->HasHero(line.id)) {
      db->AddHeroPrice(line.id, 1);
    } else {
      db->UnLockHero(line.id);
      line.isNew = true;
    }
  }
  return line;
}

void Game::ShowSelttleBoxFull() {
  bool stored = UserDBManager::Instance()->RunAction([&] {
    UserDBManager* db = UserDBManager::Instance();
    GetBoxVoList list;
    int r = MathUtils::GetRandomFloor(0, 100);
    AddIfGranted(list, r > 80 ? GetRandomSoliderBoxVo(1) : GetRandomHeroBoxVo(1));
    if (list.empty()) return;  // no card to draw: the box stays full for the next settlement
    db->ReduceSettlementBox(100);
    db->SaveData();
    if (GetBoxUI* ui = getboxUI.get()) ui->ShowUI(list);
  });
  HideIfRefused(*this, stored);
}

void Game::GetMainBox() {
  bool stored = UserDBManager::Instance()->RunAction([&] {
    UserDBManager* db = UserDBManager::Instance();
    GetBoxVoList list;
    for (int k = 0; k < 3; ++k) AddIfGranted(list, GetRandomSoliderBoxVo(1));
    if (list.empty()) return;  // no card to draw: the box stays full
    db->ResetGameMainBox();
    db->SaveData();
    if (GetBoxUI* ui = getboxUI.get()) ui->ShowUI(list);
  });
  HideIfRefused(*this, stored);
}

void Game::OpenBox(const std::string& boxId) {
  GameDateManager* config = GameDateManager::Instance();
  auto box = config ? config->GetBoxVo(boxId) : nullptr;
  // A box the configuration does not know grants nothing and shows nothing (the look-up has
  // logged it).
  if (!box) return;
  bool stored = UserDBManager::Instance()->RunAction([&] {
    UserDBManager* db = UserDBManager::Instance();
    GetBoxVoList list;
    GetBoxVo gold;
    gold.id = "gold";
    gold.name = kGoldName;
    gold.type = RewardType::Gold;
    gold.Value = MathUtils::GetRandomFloor(static_cast<float>(box->min_gold), static_cast<float>(box->max_gold));
    if (gold.Value > 0) {
      FlyGold(gold.Value);
      db->AddGold(gold.Value);
    }
    list.push_back(gold);
    for (int k = 0; k < box->solider_min; ++k) AddIfGranted(list, GetRandomSoliderBoxVo(1));
    for (int k = 0; k < box->solider_max - box->solider_min; ++k)
      if (Roll(box->solider_ratio)) AddIfGranted(list, GetRandomSoliderBoxVo(1));
    for (int k = 0; k < box->hero_min; ++k) AddIfGranted(list, GetRandomHeroBoxVo(1));
    for (int k = 0; k < box->hero_max - box->hero_min; ++k)
      if (Roll(box->hero_ratio)) AddIfGranted(list, GetRandomHeroBoxVo(1));
    if (list.size() > 1) db->SaveData();
    if (GetBoxUI* ui = getboxUI.get()) ui->ShowUI(list);
  });
  HideIfRefused(*this, stored);
}
