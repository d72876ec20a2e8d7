#include "game/GameStateSettlement.h"

#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/SoundManager.h"

GameStateSettlement::GameStateSettlement(const std::string& name, Game* owner) : BasicState(name, owner), game(owner) {}

void GameStateSettlement::Enter() {
  // The verdict the battle's end stored (both sides falling together is a win); the line-up
  // standing now may already be another one.
  const bool won = game->battleVerdict == BattleVerdict::Won;
  SoundManager* sound = SoundManager::Instance();
  UserDBManager* db = UserDBManager::Instance();
  if (!won) {
    if (sound) sound->PlaySound(SoundKey::Fail);
  } else {
    if (sound) sound->PlaySound(SoundKey::Success);
    // The win's payout is stored as one: the level is never raised without the box progress.
    db->RunAction([db] {
      db->AddSettlementBox(10);
      db->GameLevelAdd(1);
      db->AddGameMainBox();
      db->AddTaskValue(TaskType::Level, 1);
    });
  }
  db->OnGameFinish();
}

void GameStateSettlement::Exit() { game->GameOnInit(); }
