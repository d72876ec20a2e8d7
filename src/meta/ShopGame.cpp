// Game: paying out a shop purchase.
#include "config/GameDateManager.h"
#include "config/KeyNames.h"
#include "core/GameUtils.h"
#include "core/Saturate.h"
#include "game/Game.h"
#include "meta/ShopUI.h"
#include "profile/UserDBManager.h"

// An unknown id returns false without a tip, and too few diamonds return false with one. Either
// way the shop tiles are refreshed at the end.
bool Game::GetShopReward(const std::string& id, const std::string& type) {
  GameDateManager* config = GameDateManager::Instance();
  auto offer = config ? config->GetRewardDataVo(id) : nullptr;
  UserDBManager* db = UserDBManager::Instance();
  bool paid = false;
  // Every offer costs what its tile shows, gold packs included, and never more than is held.
  if (offer && db->diamond < offer->diamond_cost) {
    ShowTips(ShopUI::kTipNoDiamond);
  } else if (offer) {
    UserDBManager::Instance()->RunAction([&] {
      // A box opens just for the box type and a filled box id; the other grants below depend on
      // the offer's amounts, whatever the type.
      if (type == ShopType::Box && !GameUtils::IsEmpty(offer->box_id)) OpenBox(offer->box_id);
      if (type == ShopType::Daliy) db->GetShopDaliy();
      if (offer->diamond_cost > 0) db->ReduceDiamond(offer->diamond_cost);
      if (offer->diamond > 0) db->AddDiamond(offer->diamond);
      // A saturating sum stays at the integer limit instead of wrapping to a negative amount,
      // which the test below would skip.
      int gold = saturate::Add(offer->gold, offer->other_gold);
      if (gold > 0) {
        FlyGold(gold);
        db->AddGold(gold);
      }
      if (offer->free_card > 0) db->AddFreeCard(offer->free_card);
      // Saved inside the action, after the cost and all grants, so the record holds them together.
      db->SaveData();
    });
    paid = true;
  }
  if (ShopUI* ui = shopUI.get()) ui->ResetAll();
  return paid;
}
