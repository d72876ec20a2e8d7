/*
 * Lists rewards as tiles in a scroll view and tells the game when the player dismisses them.
 * ShowUI shows the node, picks the scroll view's height by list length, then lets rewardgrid::Fill
 * reuse or make the tiles. Both buttons share one exit, which hides the panel before
 * Game::NorRewardHide runs.
 */
#include "meta/RewardNorUI.h"

#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "game/Game.h"
#include "meta/NorRewardItem.h"
#include "meta/RewardTileGrid.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"

void RewardNorUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  btnGet = Find<BtnClick>(n, "btnGet");
  btnClose = Find<BtnClick>(n, "btnClose");
  scroll = Find<engine::ScrollView>(n, "scroll");
  imgRotate = Find<engine::Image>(n, "imgRotate");
}

void RewardNorUI::BindListeners() {
  Bind(btnGet, [this] { onCloseClick(); });
  Bind(btnClose, [this] { onCloseClick(); });
}

void RewardNorUI::ShowUI(const GetBoxVoList& list) {
  GameUtils::ShowUI(node());
  engine::ScrollView* view = scroll.get();
  engine::Node* scrollNode = view ? view->node() : nullptr;
  if (scrollNode && !scrollPlaced_) {
    // One row sits in the middle of the panel, as on the box summary.
    scrollPlaced_ = true;
    // Read on the first showing only: a short list moves the node, so reading it again would lower
    // it further each time.
    initScroll_ = scrollNode->localPosition();
    auto* r = scrollNode->GetComponent<engine::UIRect>();
    lessScroll_ = initScroll_ - engine::Vec3{0, r ? 0.25f * r->size().y : 0, 0};
  }
  // Three entries fit one row of the grid; a fourth starts a second row and needs the original
  // place.
  if (scrollNode) scrollNode->SetLocalPosition(list.size() > 3 ? initScroll_ : lessScroll_);
  engine::Node* content = view ? view->content.get() : nullptr;
  rewardgrid::Fill(content, kItemPath, listRewItem, list, kTileGap);
  // Comes after Fill, which resizes the content.
  if (view) view->SetNormalizedPosition({0, 1});
}

void RewardNorUI::onCloseClick() {
  GameUtils::HideUI(node());
  if (Game* game = Game::instance) game->NorRewardHide();
}

void RewardNorUI::OnUpdate(float dt) {
  if (engine::Image* glow = imgRotate.get()) {
    engine::Node* g = glow->node();
    engine::Vec3 e = g->localEulerAngles();
    g->SetLocalEulerAngles({e.x, e.y, e.z - 80 * dt});
  }
}
