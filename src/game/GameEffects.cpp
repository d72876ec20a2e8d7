// Game: tips, jumping gold, pooled and one-shot effects, coin flights and the small hooks the
// screens call back through.
#include "config/KeyCodes.h"
#include "core/Saturate.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/GoldFly.h"
#include "ui/GoldFlyItem.h"
#include "ui/JumpGold.h"
#include "ui/LuckUI.h"
#include "ui/MainUI.h"
#include "ui/OneShotParticle.h"
#include "ui/ParticlesCon.h"
#include "ui/PerfabManager.h"
#include "ui/RewardUI.h"
#include "ui/TipsUI.h"

namespace {

// Pooled widgets come without a parent the first time and keep their place afterwards.
void PlaceOrShow(engine::Node* widget, engine::Node* layer) {
  if (!widget) return;
  if (!widget->parent() && layer)
    widget->SetParent(layer, false);
  else
    widget->SetActive(true);
}

}  // namespace

void Game::ShowTips(const std::string& info) {
  PerfabManager* pool = PerfabManager::Instance();
  TipsUI* tip = pool ? pool->GetTips() : nullptr;
  if (!tip) return;
  // Two messages of one moment (the battle's gold and the end of the tutorial) are both read.
  for (auto& h : pool->activeTips)
    if (TipsUI* older = h.get(); older && older != tip && older->node()->activeSelf()) older->MakeRoomBelow();
  PlaceOrShow(tip->node(), topShowUI.get());
  tip->ShowTips(info);
}

void Game::ShowJumpGold(engine::Vec3 pos, int gold) {
  PerfabManager* pool = PerfabManager::Instance();
  JumpGold* jump = pool ? pool->GetJumpGold() : nullptr;
  battleGold = saturate::Add(battleGold, gold);
  flyShowValue = saturate::Add(flyShowValue, gold);
  // A fallen enemy refreshes the battle display before its gold drops: show the gold as well.
  if (IsState(GAME_STATE_PLAYING)) RushBattleInfo();
  if (!jump) {
    // Without the figure the gold still counts: the figure is only its messenger.
    UserDBManager::Instance()->AddGold(gold);
    return;
  }
  PlaceOrShow(jump->node(), goldShowUI.get());
  jump->Show(pos, gold);
}

void Game::NewCreatParticle(const std::string& id, engine::Vec3 pos) {
  PerfabManager* pool = PerfabManager::Instance();
  ParticlesCon* effect = pool ? pool->GetParticle(id) : nullptr;
  if (!effect) return;
  PlaceOrShow(effect->node(), particleLayer.get());
  effect->SetPos(pos);
  effect->PlayParticle();
}

void Game::CreatParticle(const std::string& path, engine::Node* obj) {
  OneShotParticle::Creat(path, obj, bulletParent.get());
}

void Game::FlyGold(int money) {
  flyShowValue = UserDBManager::Instance()->gold;
  GoldFly* fly = nullptr;
  for (auto it = goldFlys.rbegin(); it != goldFlys.rend(); ++it) {
    if ((*it)->finish) {
      fly = it->get();
      break;
    }
  }
  if (!fly) {
    goldFlys.push_back(std::make_unique<GoldFly>());
    fly = goldFlys.back().get();
  }
  fly->DoGolds(money);
}

void Game::GoldItemFlyFinish(GoldFlyItem* flyItem) {
  if (!flyItem) return;
  flyShowValue = saturate::Add(flyShowValue, flyItem->goldValue);
  if (MainUI* ui = mainUI.get()) ui->RushFlyGold(flyShowValue);
}

void Game::SetFlyingTure() { isGoldFlying = true; }

void Game::SetFlyingFalse() {
  isGoldFlying = false;
  if (MainUI* ui = mainUI.get()) ui->RushGoldDiamond();
}

void Game::CheckTaskCanGet() {
  MainUI* ui = mainUI.get();
  if (!ui || !ui->node()->ActiveInScene()) return;
  UserDBManager* db = UserDBManager::Instance();
  bool any = false;
  for (const std::string& id : db->playerVo.taskList)
    if (db->GetTaskState(id) == CurrentTaskState::Finish) any = true;
  ui->ShowTaskRedBag(any);
}

void Game::ShowLuckUI() {
  if (LuckUI* ui = luckUI.get()) ui->ShowUI();
}

void Game::OnBuyCardAnimationFinish() {
  if (RewardUI* ui = rewardCardUI.get()) ui->OnBuyCardAnimationFinish();
}
