// Game: heroes sent to the board from the hero screen, taken off it, and raised a level.
#include "battle/HeroUpgradeUI.h"
#include "board/Card.h"
#include "core/GameUtils.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"

// Asks the cells on the board, whereas GetFightCardKey asks the profile; the two agree once the
// cells have been refreshed.
bool Game::IsHeroFight(const std::string& heroId) const {
  for (const auto& entry : dicSoldierBlueCard)
    if (Card* c = entry.second.get(); c && c->cardId == heroId) return true;
  return false;
}

std::string Game::GetFightCardKey(const std::string& heroId) const {
  for (const auto& [key, id] : UserDBManager::Instance()->playerVo.soldierCards)
    if (id == heroId) return key;
  return DEFINE::STRING_EMPTY;
}

// Returns the hero's cell, old or new, or an empty key when no cell is free.
std::string Game::HeroFight(const std::string& heroId) {
  // A hero stands on one cell only, however often the button is reached.
  std::string standing = GetFightCardKey(heroId);
  if (!GameUtils::IsEmpty(standing)) return standing;
  std::string key = GetNewCardKey();
  if (GameUtils::IsEmpty(key)) return key;
  UserDBManager* db = UserDBManager::Instance();
  db->RunAction([&] {
    // Written straight to the profile instead of through Game::SetCardValue, so the board is
    // refreshed once, after the action has ended.
    db->SetCardValue(key, heroId);
    db->SaveData();
  });
  RushCards();
  if (HeroUpgradeUI* ui = heroUpgradeUI.get()) ui->ResetItems();
  return key;
}

// A hero who stands on no cell changes no entry, but the save and both refreshes still run.
void Game::HeroFree(const std::string& heroId) {
  std::string key = GetFightCardKey(heroId);
  UserDBManager* db = UserDBManager::Instance();
  db->RunAction([&] {
    if (!GameUtils::IsEmpty(key)) db->SetCardValue(key, DEFINE::STRING_EMPTY);
    db->SaveData();
  });
  RushCards();
  if (HeroUpgradeUI* ui = heroUpgradeUI.get()) ui->ResetItems();
}

void Game::HeroUpgrade(const std::string& heroId) {
  if (!GameUtils::IsEmpty(heroId)) UserDBManager::Instance()->AddHeroLevel(heroId, 1);
  if (HeroUpgradeUI* ui = heroUpgradeUI.get()) ui->ResetItems();
}
