// Game: the player's cells, their unlock groups and contents, and the three card rules
// (buying, merging or moving, selling).
#include <algorithm>

#include "board/Card.h"
#include "board/ComposeUI.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "game/CameraManager.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/RewardUI.h"

// Null means either that the key has no entry or that its handle no longer resolves, so callers
// need only one test.
Card* Game::GetCard(const std::string& cardKey) const {
  const engine::Handle<Card>* found = dicSoldierBlueCard.Find(cardKey);
  return found ? found->get() : nullptr;
}

// Opens cells and never locks one again, so it can be repeated after each board reset.
void Game::CheckUnlockCard() {
  const int level = UserDBManager::Instance()->gameLevel;
  for (size_t i = 0; i < DEFINE::CARD_UNLOCK_LEVEL_ARR.size(); ++i) {
    // Skipping with continue rather than break means the thresholds need not be in ascending
    // order.
    if (level < DEFINE::CARD_UNLOCK_LEVEL_ARR[i]) continue;
    for (const std::string& name : DEFINE::CardUnlockCells(i)) {
      if (Card* card = GetCard(name))
        card->UnlockCard();
      else
        engine::Log::Error("CheckUnlockCard: the board has no cell " + name);
    }
  }
}

void Game::ShowGezis() {
  if (delectCard) delectCard->SetActive(true);
  if (geziSoldierBlue) geziSoldierBlue->SetActive(true);
}

void Game::HideGezis() {
  if (delectCard) delectCard->SetActive(false);
  if (geziSoldierBlue) geziSoldierBlue->SetActive(false);
}

// Picks the first cell, in the profile's own order, that is empty there and unlocked on the board.
// An empty result means that no cell is free.
std::string Game::GetNewCardKey() {
  for (const auto& [key, id] : UserDBManager::Instance()->GetSoldierCardDic()) {
    if (!GameUtils::IsEmpty(id)) continue;
    Card* card = GetCard(key);
    if (card && !card->locked) return key;
  }
  return DEFINE::STRING_EMPTY;
}

// An empty key skips the write but still refreshes. The refresh may place a stored card, so a cell
// emptied here can be filled again before the call returns.
void Game::SetCardValue(const std::string& cardKey, const std::string& cardId) {
  if (!GameUtils::IsEmpty(cardKey)) UserDBManager::Instance()->SetCardValue(cardKey, cardId);
  RushCards();
}

// Works in mutual recursion with SetCardValue. With three stored cards and two free cells, two are
// placed, the third pass finds no key, and the cells are redrawn three times as the calls unwind.
void Game::RushCards() {
  UserDBManager* db = UserDBManager::Instance();
  if (!db->playerVo.soldierAdd.empty()) {
    // The key is sought before anything is popped, so a full board leaves the store untouched.
    std::string key = GetNewCardKey();
    // The nested call places the next stored card, until the store or the free cells run out.
    if (!GameUtils::IsEmpty(key)) SetCardValue(key, db->GetSoldierStorePop());
  }
  for (const auto& entry : dicSoldierBlueCard)
    if (Card* c = entry.second.get()) c->RushCard();
}

// The pressed card is announced to every live cell in the dictionary, not just to itself;
// GameStateMain calls this at pick-up.
void Game::OnCardClick(Card* card) {
  for (const auto& entry : dicSoldierBlueCard)
    if (Card* c = entry.second.get()) c->OnCardClick(card);
}

void Game::SetDelectCardPar(bool ac) {
  engine::Node* par = particDelectCard.get();
  if (par && par->activeSelf() != ac) par->SetActive(ac);
}

// Counts profile entries without looking at locks, so it can be above zero while GetNewCardKey
// finds nothing.
int Game::GetEnmtyCardNum() {
  int count = 0;
  for (const auto& entry : UserDBManager::Instance()->GetSoldierCardDic())
    if (GameUtils::IsEmpty(entry.second)) ++count;
  return count;
}

// The returns inside the action leave only the lambda, so the outcome travels out through placed.
// The camera goes to the main view whether or not a card was placed.
bool Game::GetRandomKeyRandomCard() {
  bool placed = false;
  UserDBManager* db = UserDBManager::Instance();
  db->RunAction([&] {
    std::string key = GetNewCardKey();
    if (GameUtils::IsEmpty(key)) {
      engine::Log::Info("GetNewCard  ------Full");
      return;
    }
    std::vector<std::string> list = db->CanBuySoldierCardList();
    if (list.empty()) {
      engine::Log::Error("GetNewCard: no soldier card can be bought at level " + std::to_string(db->gameLevel));
      return;
    }
    int count = static_cast<int>(list.size());
    int index = MathUtils::GetRandomFloor(0, static_cast<float>(count));
    // With three candidates the index is held to 0..2, so even a draw of 3 would pick the last
    // one.
    const std::string id = list[static_cast<size_t>(std::clamp(index, 0, count - 1))];
    SetCardValue(key, id);
    db->AddTaskValue(TaskType::GetSoldier, 1);
    db->SaveData();
    db->AddNewCard();
    placed = true;
    if (RewardUI* ui = rewardCardUI.get()) ui->ShowUI(id);
  });
  if (CameraManager* cam = CameraManager::Instance()) cam->SetCamera(CameraType::Main);
  return placed;
}

bool Game::BuyRandomCard(int price) {
  UserDBManager* db = UserDBManager::Instance();
  bool bought = false;
  // Card, counter and gold go to disk together: a purchase stopped half way must neither hand
  // out a free card nor take gold for nothing. Nothing placed, nothing charged.
  bool stored = db->RunAction([&] {
    if (!GetRandomKeyRandomCard()) return;
    db->ReduceGold(price);
    bought = true;
  });
  // The flag is set inside the action and would stay true if storing failed afterwards, so both
  // values are needed.
  return stored && bought;
}

// Different contents in cells of one type swap places, and equal contents merge into the next
// card. Any other pair ends in a plain refresh, needed because the drag has moved the squad's
// holder.
void Game::OnCardHeCheng(const std::string& cardKeyMove, const std::string& cardKeyWait) {
  UserDBManager* db = UserDBManager::Instance();
  const std::string typeMove = db->CardType(cardKeyMove);
  // A cell dropped on itself must be excluded: its two ids are equal and would pass for a pair to
  // merge.
  if (!GameUtils::IsEmpty(typeMove) && typeMove == db->CardType(cardKeyWait) && cardKeyMove != cardKeyWait) {
    // Both ids are read before any write, since the first write of the swap replaces one of them.
    const std::string idMove = db->GetCardValue(cardKeyMove);
    const std::string idWait = db->GetCardValue(cardKeyWait);
    if (idMove != idWait) {
      db->RunAction([&] {
        SetCardValue(cardKeyMove, idWait);
        SetCardValue(cardKeyWait, idMove);
        db->SaveData();
      });
      return;
    }
    GameDateManager* date = GameDateManager::Instance();
    auto vo = date && date->IsSoldierCard(idMove) ? date->GetCardVo(idMove) : nullptr;
    if (vo && !GameUtils::IsEmpty(vo->next_id) && date->CardCanUpgrade(*vo, db->gameLevel)) {
      // The board, the collection and the compose task are stored as one.
      db->RunAction([&] {
        // Set before ComposeCard, which may show the effect at once and reads the cell from this
        // key.
        composeCardKey = cardKeyWait;
        // Two cards of one id become a single card of next_id on the waiting cell. The emptied
        // cell may take a stored card straight away; the waiting one is still occupied then and
        // cannot be chosen.
        SetCardValue(cardKeyMove, DEFINE::STRING_EMPTY);
        SetCardValue(cardKeyWait, vo->next_id);
        ComposeCard(idMove);
        db->AddTaskValue(TaskType::Compose, 1);
        db->SaveData();
      });
      return;
    }
  }
  RushCards();
}

void Game::ComposeCard(const std::string& lastId) {
  GameDateManager* date = GameDateManager::Instance();
  auto lastVo = date ? date->GetCardVo(lastId) : nullptr;
  if (!lastVo) return;
  const std::string newId = lastVo->next_id;
  UserDBManager* db = UserDBManager::Instance();
  // A known card gets its effect now. For a new one composeCardKey is kept, so a later
  // ShowComposeParticle still finds the cell.
  if (!db->IsNewCard(newId)) {
    ShowComposeParticle();
    return;
  }
  auto newVo = date->GetCardVo(newId);
  if (ComposeUI* ui = composeUI.get(); ui && newVo) ui->ShowUI(*lastVo, *newVo);
  db->BuyNewCard(newId);
}

// The key is cleared even when its cell is not found, so one merge gives at most one effect.
void Game::ShowComposeParticle() {
  if (!GameUtils::IsEmpty(composeCardKey)) {
    if (Card* card = GetCard(composeCardKey)) NewCreatParticle(ParticleName::CardLevelUp, card->node()->position());
  }
  composeCardKey = DEFINE::STRING_EMPTY;
}

void Game::OnCardDelect(const std::string& cardKeyMove) {
  UserDBManager* db = UserDBManager::Instance();
  if (!db->isCard(cardKeyMove)) return;
  const std::string id = db->GetCardValue(cardKeyMove);
  GameDateManager* date = GameDateManager::Instance();
  auto vo = date && date->IsSoldierCard(id) ? date->GetCardVo(id) : nullptr;
  if (!vo || vo->type != SoldierType::Soldier) {
    RushCards();
    return;
  }
  // Without a camera or delete node the position stays at zero and the sale still goes ahead.
  engine::Vec3 screen{};
  engine::Camera* cam = scene() ? engine::Camera::Main(*scene()) : nullptr;
  if (cam && delectCard) {
    engine::Vec3 s = cam->WorldToScreenPoint(delectCard->position());
    screen = {s.x, s.y, 0};
  }
  // The gold and the emptied cell are stored as one: a sale is never paid twice.
  db->RunAction([&] {
    ShowJumpGold(screen, vo->sell_value);
    SetCardValue(cardKeyMove, DEFINE::STRING_EMPTY);
    db->SaveData();
  });
}
