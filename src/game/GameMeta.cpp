// Game: the tutorial's widget highlight and the offline-income offer at start-up.
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "game/Game.h"
#include "meta/OffLineUI.h"
#include "meta/TutorialManager.h"
#include "profile/UserDBManager.h"

void Game::ShowHightLightBtn(engine::Node* go) {
  if (!go) return;
  auto* canvas = go->GetComponent<engine::Canvas>();
  // Widgets carry no canvas of their own until one is lifted; it stays for the next time.
  if (!canvas) canvas = go->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 1;
}

void Game::HideHightLightBtn(engine::Node* go) {
  auto* canvas = go ? go->GetComponent<engine::Canvas>() : nullptr;
  if (!canvas) return;
  canvas->sortingOrder = 0;
  canvas->overrideSorting = false;
}

void Game::ShowOffLineUI() {
  if (!UserDBManager::Instance()->showOffLine || !TutorialManager::Instance()->isFinish) return;
  if (OffLineUI* ui = offLineUI.get()) ui->ShowUI();
}
