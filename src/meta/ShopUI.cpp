/*
 * Builds the scroll content from the shop table once, places it by hand and later refreshes it in
 * place. ShowUI leads to ResetUI, which runs BuildRows until isInit is set and then rewrites the
 * two balances. ResetAll instead goes through the handles that BuildRows kept in the three lists.
 * LayOut reads the content's children in the order they were added, so it has to run after the
 * whole table has been built.
 */
#include "meta/ShopUI.h"

#include <algorithm>

#include "config/GameDateManager.h"
#include "config/KeyNames.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "game/Game.h"
#include "meta/ShopItemDay.h"
#include "meta/ShopItemRows.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/MainUI.h"

namespace {

constexpr float kGap = 18;
constexpr int kDayColumns = 2;

}  // namespace

void ShopUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  txtGold = Find<engine::Text>(n, "txtGold");
  txtDiamond = Find<engine::Text>(n, "txtDiamond");
  btnClose = Find<BtnClick>(n, "btnClose");
  scroll = Find<engine::ScrollView>(n, "scroll");
}

void ShopUI::BindListeners() {
  Bind(btnClose, [this] { onCloseClick(); });
}

void ShopUI::ShowUI() {
  GameUtils::ShowUI(node());
  ResetUI();
}

void ShopUI::ResetUI() {
  if (!isInit) BuildRows();
  // Rewritten on every opening, because the balances may have changed since the rows were built.
  RushGoldDiamond();
}

void ShopUI::BuildRows() {
  engine::Node* content = scroll ? scroll->content.get() : nullptr;
  GameDateManager* config = GameDateManager::Instance();
  // Leaving before isInit is set means the next opening tries the build again.
  if (!content || !config) return;
  for (const auto& shop : config->GetShopDataDic()) {
    if (shop->type == ShopType::Daliy) {
      for (const std::string& id : shop->arr_id) {
        engine::Node* made = engine::Resources::Instantiate(kDayTemplate, content);
        ShopItemDay* tile = made ? made->GetComponent<ShopItemDay>() : nullptr;
        if (!tile) continue;
        // A daily shop puts one tile per id straight into the content, each with the shop's limit.
        // Box and gold shops add a single row and hand it the shop id, from which the row fills
        // its own tiles.
        tile->ResetUI(id, shop->limit);
        listDay.push_back(tile->handle<ShopItemDay>());
      }
    } else if (shop->type == ShopType::Box) {
      engine::Node* made = engine::Resources::Instantiate(kBoxTemplate, content);
      if (ShopItemBox* row = made ? made->GetComponent<ShopItemBox>() : nullptr) {
        row->ResetUI(shop->id);
        listBox.push_back(row->handle<ShopItemBox>());
      }
    } else if (shop->type == ShopType::Gold) {
      engine::Node* made = engine::Resources::Instantiate(kGoldTemplate, content);
      if (ShopItemGold* row = made ? made->GetComponent<ShopItemGold>() : nullptr) {
        row->ResetUI(shop->id);
        listGold.push_back(row->handle<ShopItemGold>());
      }
    }
  }
  LayOut();
  isInit = true;
}

void ShopUI::LayOut() {
  // Top down in build order: daily tiles side by side, each row across the whole width.
  engine::Node* content = scroll ? scroll->content.get() : nullptr;
  if (!content) return;
  // The top edge of the next line, counted downwards from the top of the content, hence negative.
  float y = -kGap;
  int column = 0;
  float rowHeight = 0;
  float width = 0;
  if (auto* rect = content->GetComponent<engine::UIRect>()) width = rect->size().x;
  for (const auto& child : content->children()) {
    auto* rect = child->GetComponent<engine::UIRect>();
    if (!rect) continue;
    engine::Vec2 size = rect->size();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    if (child->GetComponent<ShopItemDay>()) {
      // Columns are centred around x = 0. With a width of 600 each is 300 wide, so column 0 gets
      // (0 - 0.5) * 300 = -150 and column 1 gets 150.
      float x = (static_cast<float>(column) - (kDayColumns - 1) / 2.0f) * (width / kDayColumns);
      // The position is that of the tile's centre. A tile 200 high on the first line goes to -18 -
      // 100 = -118, and the next line starts at -18 - 218 = -236.
      rect->SetAnchoredPosition({x, y - size.y / 2});
      rowHeight = std::max(rowHeight, size.y);
      if (++column == kDayColumns) {
        y -= rowHeight + kGap;
        column = 0;
        rowHeight = 0;
      }
      continue;
    }
    // A daily line that is only partly filled is closed here; otherwise the full-width row would
    // be placed over its tiles.
    if (column != 0) {
      y -= rowHeight + kGap;
      column = 0;
      rowHeight = 0;
    }
    rect->SetAnchoredPosition({0, y - size.y / 2});
    y -= size.y + kGap;
  }
}

void ShopUI::ResetAll() {
  for (const auto& tile : listDay)
    if (ShopItemDay* t = tile.get()) t->ResetSelf();
  for (const auto& row : listBox)
    if (ShopItemBox* r = row.get()) r->ResetSelf();
  for (const auto& row : listGold)
    if (ShopItemGold* r = row.get()) r->ResetSelf();
  RushGoldDiamond();
}

void ShopUI::RushGoldDiamond() {
  UserDBManager* db = UserDBManager::Instance();
  if (engine::Text* t = txtGold.get()) t->text = MathUtils::GetSimpleMoney(db->gold);
  if (engine::Text* t = txtDiamond.get()) t->text = MathUtils::GetSimpleMoney(db->diamond);
}

void ShopUI::onCloseClick() {
  GameUtils::HideUI(node());
  if (Game* game = Game::instance)
    if (MainUI* main = game->mainUI.get()) main->SetNewCardCost();
}
