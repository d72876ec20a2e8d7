// Game: the reward panel and widget highlighting, shared by every reward of the game.
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "game/Game.h"
#include "meta/GachaUI.h"
#include "meta/RewardNorUI.h"

void Game::ShowNorRewardUI(const GetBoxVoList& list) {
  if (RewardNorUI* ui = rewardNorUI.get()) ui->ShowUI(list);
}

// Closing the panel over the gacha screen makes its hero badges pulse to their new count.
void Game::NorRewardHide() {
  if (GachaUI* ui = gachaUI.get(); ui && ui->node()->ActiveInScene()) ui->OnGetReward();
}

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
