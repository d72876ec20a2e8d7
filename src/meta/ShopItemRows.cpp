/*
 * Builds horizontal rows of shop tiles and handles purchases from them. A row looks up its shop
 * entry, makes one tile per offer id on its first successful fill, and afterwards refreshes the
 * tiles it has. Tiles load their own offer and send purchases to Game::GetShopReward, which checks
 * the price and pays. The box tile leaves the rest to that call, while the gold tile also opens
 * the reward panel on success.
 */
#include "meta/ShopItemRows.h"

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "core/Saturate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "game/Game.h"
#include "meta/ShopUI.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"

namespace {

constexpr float kTileGap = 16;

// Null when the configuration is absent or has no such offer; the tiles then show zeros and keep
// their pictures.
std::shared_ptr<const RewardVo> Offer(const std::string& id) {
  GameDateManager* config = GameDateManager::Instance();
  return config ? config->GetRewardDataVo(id) : nullptr;
}

}  // namespace

// ---- rows

template <class T>
void ShopItemRow<T>::ResetUI(const std::string& itemid) {
  itemId = itemid;
  if (!scroll) scroll = uiwidgets::Find<engine::ScrollView>(node(), "scroll");
  GameDateManager* config = GameDateManager::Instance();
  auto shop = config ? config->GetShopDataVo(itemid) : nullptr;
  engine::Node* content = scroll ? scroll->content.get() : nullptr;
  // Leaves the row unbuilt, so a later call can still fill it once the data and the content are
  // there.
  if (!shop || !content) return;
  // Tiles are made while the row is empty; later calls refresh them by the ids they already hold
  // and do not rebuild from the list.
  if (items.empty()) {
    float x = kTileGap;
    for (const std::string& id : shop->arr_id) {
      engine::Node* made = engine::Resources::Instantiate(T::kTemplate, content);
      T* tile = made ? made->GetComponent<T>() : nullptr;
      if (!tile) continue;
      if (auto* rect = made->GetComponent<engine::UIRect>()) {
        rect->anchorMin = rect->anchorMax = {0, 0.5f};
        float w = rect->size().x;
        // Anchored to the content's left edge, with x as the tile's left side and w / 2 reaching
        // its centre. Two tiles 200 wide with gap 16 land at 116 and 332.
        rect->SetAnchoredPosition({x + w / 2, 0});
        x += w + kTileGap;
      }
      tile->ResetItem(id);
      items.push_back(tile->template handle<T>());
    }
    return;
  }
  ResetSelf();
}

template <class T>
void ShopItemRow<T>::ResetSelf() {
  for (const auto& item : items)
    if (T* tile = item.get()) tile->ResetSelf();
}

// The member bodies live in this source file, so other files can link just the types instantiated
// here; a further tile type needs its own line.
template class ShopItemRow<ItemBoxItem>;
template class ShopItemRow<ItemGoldItem>;

// ---- box tile

void ItemBoxItem::OnReady() {
  FindWidgets();
  if (BtnClick* b = btnGet.get()) b->AddListener(*this, [this] { onGetClick(); });
}

void ItemBoxItem::FindWidgets() {
  // ResetItem can run before OnReady, so both call this and the flag keeps the search to one pass.
  if (found_) return;
  found_ = true;
  using uiwidgets::Find;
  engine::Node* n = node();
  txtInfo = Find<engine::Text>(n, "txtInfo");
  txtCostDiamond = Find<engine::Text>(n, "txtCostDiamond");
  imgBox = Find<engine::Image>(n, "imgBox");
  imgQuality = Find<engine::Image>(n, "imgQuality");
  btnGet = Find<BtnClick>(n, "btnGet");
}

void ItemBoxItem::ResetItem(const std::string& id) {
  FindWidgets();
  shopVoId = id;
  shopVo = Offer(id);
  GameDateManager* config = GameDateManager::Instance();
  // The box is reached through the offer's box id; without an offer or a box the text is cleared
  // and the box picture stays.
  auto box = shopVo && config ? config->GetBoxVo(shopVo->box_id) : nullptr;
  if (engine::Text* t = txtInfo.get()) t->text = box ? box->info : std::string();
  if (engine::Text* t = txtCostDiamond.get()) t->text = std::to_string(shopVo ? shopVo->diamond_cost : 0);
  if (engine::Image* img = imgBox.get(); img && box) img->sprite = box->icon;
  if (engine::Image* img = imgQuality.get(); img && shopVo) img->sprite = shopVo->icon;
}

void ItemBoxItem::onGetClick() {
  // The box type is what makes GetShopReward open the offer's box.
  if (Game* game = Game::instance) game->GetShopReward(shopVoId, ShopType::Box);
}

// ---- gold tile

void ItemGoldItem::OnReady() {
  FindWidgets();
  if (BtnClick* b = btnGet.get()) b->AddListener(*this, [this] { onGetClick(); });
}

void ItemGoldItem::FindWidgets() {
  if (found_) return;
  found_ = true;
  using uiwidgets::Find;
  engine::Node* n = node();
  txtGold = Find<engine::Text>(n, "txtGold");
  txtOtherGold = Find<engine::Text>(n, "txtOtherGold");
  txtCostDiamond = Find<engine::Text>(n, "txtCostDiamond");
  ImgGold = Find<engine::Image>(n, "ImgGold");
  ImgOtherGold = Find<engine::Image>(n, "ImgOtherGold");
  btnGet = Find<BtnClick>(n, "btnGet");
}

void ItemGoldItem::ResetItem(const std::string& id) {
  FindWidgets();
  shopVoId = id;
  shopVo = Offer(id);
  if (engine::Text* t = txtGold.get()) t->text = std::to_string(shopVo ? shopVo->gold : 0);
  if (engine::Text* t = txtOtherGold.get()) t->text = std::to_string(shopVo ? shopVo->other_gold : 0);
  if (engine::Text* t = txtCostDiamond.get()) t->text = std::to_string(shopVo ? shopVo->diamond_cost : 0);
  if (engine::Image* img = ImgGold.get(); img && shopVo) img->sprite = shopVo->icon;
  // Hides the extra gold's picture when the offer has none, though its text still reads 0.
  uiwidgets::SetActive(ImgOtherGold, shopVo && shopVo->other_gold > 0);
}

void ItemGoldItem::onGetClick() {
  Game* game = Game::instance;
  if (!game) return;
  // Holds the offer across the purchase: GetShopReward refreshes the shop, and resetting this tile
  // replaces shopVo.
  auto offer = shopVo;
  if (!game->GetShopReward(shopVoId, ShopType::Gold) || !offer) return;
  // The same saturating sum that GetShopReward pays, so the panel shows the amount granted: 500
  // plus 100 reads 600.
  int gold = saturate::Add(offer->gold, offer->other_gold);
  game->ShowNorRewardUI({{"gold", DEFINE::STRING_EMPTY, RewardType::Gold, gold}});
}
