#include "meta/SettlementFlow.h"

#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "game/Game.h"
#include "meta/SettlementUI.h"
#include "profile/UserDBManager.h"
#include "ui/SoundManager.h"

namespace settlementflow {

void Enter(Game& game, bool won) {
  SoundManager* sound = SoundManager::Instance();
  UserDBManager* db = UserDBManager::Instance();
  SettlementUI* ui = game.settlementUI.get();
  // The record as the battle left it is stored with the payout, in the same commit.
  db->RunAction([&] {
    db->SaveData();
    if (!won) {
      if (ui) ui->ShowUI(false);
      if (sound) sound->PlaySound(SoundKey::Fail);
    } else {
      if (sound) sound->PlaySound(SoundKey::Success);
      db->AddSettlementBox(10);
      // The screen reads the level just played, before it is raised.
      if (ui) ui->ShowUI(true);
      db->GameLevelAdd(1);
      db->AddGameMainBox();
      db->AddTaskValue(TaskType::Level, 1);
    }
  });
  db->OnGameFinish();
}

void Exit(Game& game) {
  if (SettlementUI* ui = game.settlementUI.get()) ui->Hide();
  game.GameOnInit();
}

}  // namespace settlementflow
