// Game: the reward panel and widget highlighting, shared by every reward of the game.
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "game/Game.h"
#include "meta/RewardNorUI.h"

void Game::ShowNorRewardUI(const GetBoxVoList& list) {
  if (RewardNorUI* ui = rewardNorUI.get()) ui->ShowUI(list);
}

// The gacha screen, when open, reacts to a closed panel here (its work adds the call).
void Game::NorRewardHide() {}

void Game::ShowHightLightBtn(engine::Node* go) {
  if (!go) return;
  auto* canvas = go->GetComponent<engine::Canvas>();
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
