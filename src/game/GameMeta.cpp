// Game: the offline-income offer at start-up.
#include "game/Game.h"
#include "meta/OffLineUI.h"
#include "meta/TutorialManager.h"
#include "profile/UserDBManager.h"

// Opens only when the profile flags an offer and the tutorial is finished.
void Game::ShowOffLineUI() {
  if (!UserDBManager::Instance()->showOffLine || !TutorialManager::Instance()->isFinish) return;
  if (OffLineUI* ui = offLineUI.get()) ui->ShowUI();
}
