/*
 * Builds the hero rows once and refreshes them afterwards. The first ShowUI instantiates a row per
 * configured hero, shuffles the rows with Reorder and then stacks them with LayOutRows, which
 * reads the child order and so must come second. Later openings only call ResetItems, and closing
 * hides the screen and clears each row.
 */
#include "battle/HeroUpgradeUI.h"

#include "battle/UpgradeItem.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"

void HeroUpgradeUI::FindWidgets() {
  btnClose = uiwidgets::Find<BtnClick>(node(), "btnClose");
  heroList = uiwidgets::Find<engine::ScrollView>(node(), "heroList");
}

void HeroUpgradeUI::BindListeners() {
  Bind(btnClose, [this] { onCloseClick(); });
}

engine::Node* HeroUpgradeUI::Content() const {
  engine::ScrollView* list = heroList.get();
  return list ? list->content.get() : nullptr;
}

// For n = 4 the order goes 1 2 3 0, then 1 3 0 2, then 1 3 2 0, and the last step changes nothing.
std::vector<size_t> HeroUpgradeUI::RowOrder(size_t n) {
  std::vector<size_t> order;
  for (size_t i = 0; i < n; ++i) order.push_back(i);
  for (size_t i = 0; i < n; ++i) {
    size_t moved = order[i];
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
    order.push_back(moved);
  }
  return order;
}

void HeroUpgradeUI::ShowUI() {
  GameUtils::ShowUI(node());
  // Returning here also keeps Reorder from running twice, which would shuffle the rows again. If
  // no row could be made, items is still empty and the next opening tries afresh.
  if (!items.empty()) {
    ResetItems();
    return;
  }
  engine::Node* content = Content();
  GameDateManager* config = GameDateManager::Instance();
  if (!content || !config) return;
  for (const std::string& cardId : config->GetHeroList()) {
    engine::Node* row = engine::Resources::Instantiate(kRowTemplate, content);
    UpgradeItem* item = row ? row->GetComponent<UpgradeItem>() : nullptr;
    if (!item) continue;  // the loader has named the broken template
    item->ResetItem(cardId);
    items.push_back(item->handle<UpgradeItem>());
  }
  Reorder();
  LayOutRows();
}

void HeroUpgradeUI::Reorder() {
  engine::Node* content = Content();
  if (!content) return;
  size_t n = content->ChildCount();
  // The same moves as RowOrder, made on the live children: GetChild(i) must be read anew each
  // turn, as the previous move shifted the rows.
  for (size_t i = 0; i < n; ++i) content->GetChild(i)->SetSiblingIndex(n - 1);
}

void HeroUpgradeUI::LayOutRows() {
  engine::Node* content = Content();
  if (!content) return;
  // Rows stack from the top of the content down, in child order; the content grows to hold
  // them so the list scrolls over all of them.
  float y = 0;
  for (const auto& child : content->children()) {
    auto* rect = child->GetComponent<engine::UIRect>();
    if (!rect || !child->activeSelf()) continue;
    float h = rect->size().y;
    // Anchors and pivot all sit at the top centre, so -y is the distance down from the content's
    // top edge.
    rect->anchorMin = {0.5f, 1};
    rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    rect->SetAnchoredPosition({0, -y});
    y += h + kRowSpacing;
  }
  if (auto* rect = content->GetComponent<engine::UIRect>()) {
    engine::Vec2 size = rect->size();
    // The gap after the last row is taken off: two rows of 100 bring y to 224 and the content to
    // 212.
    rect->SetSize({size.x, y > 0 ? y - kRowSpacing : 0});
  }
  if (engine::ScrollView* list = heroList.get()) list->SetNormalizedPosition({0, 1});
}

void HeroUpgradeUI::ResetItems() {
  for (const auto& h : items)
    if (UpgradeItem* item = h.get()) item->ResetItem(item->heroId);
}

void HeroUpgradeUI::onCloseClick() {
  GameUtils::HideUI(node());
  for (const auto& h : items)
    if (UpgradeItem* item = h.get()) item->Clear();
}
