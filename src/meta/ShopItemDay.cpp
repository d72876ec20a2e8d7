/*
 * Runs a daily shop tile from display to payout. ResetUI loads the offer and writes its amounts
 * and the claims left; a press checks the claim and starts a video, whose reward calls Claim.
 * Claim checks again, pays through Game::GetShopReward, adds a random card and opens the reward
 * panel. A refused press and a completed claim both end by redrawing the tile from its stored id
 * and limit.
 */
#include "meta/ShopItemDay.h"

#include <algorithm>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "core/GameUtils.h"
#include "core/Saturate.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "meta/ShopUI.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"

void ShopItemDay::OnReady() {
  FindWidgets();
  if (BtnClick* b = btnGet.get()) b->AddListener(*this, [this] { onGetClick(); });
}

void ShopItemDay::FindWidgets() {
  // Both OnReady and ResetUI call this, in whichever order they come, so the search runs once.
  if (found_) return;
  found_ = true;
  using uiwidgets::Find;
  engine::Node* n = node();
  txtGold = Find<engine::Text>(n, "txtGold");
  txtTimes = Find<engine::Text>(n, "txtTimes");
  txtDiamond = Find<engine::Text>(n, "txtDiamond");
  txtFreeCard = Find<engine::Text>(n, "txtFreeCard");
  imgIcon = Find<engine::Image>(n, "imgIcon");
  btnGet = Find<BtnClick>(n, "btnGet");
}

// Clamped at 0 when the counter exceeds the limit: limit 5 with 2 used leaves 3, with 7 used
// leaves 0.
int ShopItemDay::Left() const { return std::max(0, saturate::Sub(limit, UserDBManager::Instance()->dailyTimes)); }

void ShopItemDay::ResetUI(const std::string& id, int limitNum) {
  FindWidgets();
  limit = limitNum;
  shopVoId = id;
  // Must precede Left(), which reads the daily counter that this check may renew.
  UserDBManager::Instance()->CheckDaliyDate();
  GameDateManager* config = GameDateManager::Instance();
  shopVo = config ? config->GetRewardDataVo(id) : nullptr;
  if (engine::Text* t = txtTimes.get()) t->text = "left " + std::to_string(Left()) + " times";
  if (engine::Text* t = txtGold.get()) t->text = std::to_string(shopVo ? shopVo->gold : 0);
  if (engine::Text* t = txtDiamond.get()) t->text = std::to_string(shopVo ? shopVo->diamond : 0);
  if (engine::Text* t = txtFreeCard.get()) t->text = std::to_string(shopVo ? shopVo->free_card : 0);
  if (engine::Image* img = imgIcon.get(); img && shopVo) img->sprite = shopVo->icon;
}

// Asked twice per claim, before the video and when its reward arrives, because the counter, the
// window and the diamonds can change in between.
bool ShopItemDay::CanClaim() const {
  Game* game = Game::instance;
  if (!game) return false;
  // The window may have run out since the tile was drawn.
  UserDBManager::Instance()->CheckDaliyDate();
  if (Left() < 1) {
    game->ShowTips(kTipLimit);
    return false;
  }
  if (shopVo && UserDBManager::Instance()->diamond < shopVo->diamond_cost) {
    game->ShowTips(ShopUI::kTipNoDiamond);
    return false;
  }
  return true;
}

void ShopItemDay::onGetClick() {
  if (!CanClaim()) {
    ResetSelf();
    return;
  }
  // The tile may be destroyed while the video plays; the handle then yields null and the callback
  // does nothing.
  engine::Handle<ShopItemDay> self = handle<ShopItemDay>();
  Game::instance->WatchVideo([self] {
    if (ShopItemDay* tile = self.get()) tile->Claim();
  });
}

void ShopItemDay::Claim() {
  Game* game = Game::instance;
  // Tested again: an earlier video's reward, or a second one, must not pass the limit.
  if (!game || !CanClaim()) return;
  GetBoxVoList lines;
  bool paid = false;
  UserDBManager::Instance()->RunAction([&] {
    paid = game->GetShopReward(shopVoId, ShopType::Daliy);
    // Leaves before the card is drawn, so an unpaid claim grants nothing.
    if (!paid || !shopVo) return;
    // Lines of nothing ("+0") are left out of the panel.
    int gold = saturate::Add(shopVo->gold, shopVo->other_gold);
    if (gold > 0) lines.push_back({"gold", DEFINE::STRING_EMPTY, RewardType::Gold, gold});
    GetBoxVo card = game->GetRandomSoliderBoxVo(1);
    // A draw that grants no card adds no line to the panel.
    if (card.IsGranted()) lines.push_back(card);
    // Shows the offer's diamonds in full, without subtracting any diamond cost.
    if (shopVo->diamond > 0) lines.push_back({"diamond", DEFINE::STRING_EMPTY, RewardType::Diamons, shopVo->diamond});
    // The card is placed before the save, so the record keeps it.
    UserDBManager::Instance()->SaveData();
  });
  if (paid) game->ShowNorRewardUI(lines);
  ResetSelf();
}
