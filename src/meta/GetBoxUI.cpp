/*
 * Opens the summary for a list that is already granted: it counts the task, places the scroll
 * view, fills the tiles and then starts the reveal over them. Both buttons only hide the screen,
 * since nothing is left to pay out.
 */
#include "meta/GetBoxUI.h"

#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "meta/GetBoxItem.h"
#include "meta/RewardTileGrid.h"
#include "meta/ShowBoxRewardUI.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"

void GetBoxUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  btnGet = Find<BtnClick>(n, "btnGet");
  btnClose = Find<BtnClick>(n, "btnClose");
  scroll = Find<engine::ScrollView>(n, "scroll");
  imgRotate = Find<engine::Image>(n, "imgRotate");
  boxRewardUI = Find<ShowBoxRewardUI>(n, "boxRewardUI");
}

void GetBoxUI::BindListeners() {
  Bind(btnGet, [this] { onCloseClick(); });
  Bind(btnClose, [this] { onCloseClick(); });
}

void GetBoxUI::ShowUI(const GetBoxVoList& list) {
  UserDBManager::Instance()->AddTaskValue(TaskType::OpenBox, 1);
  GameUtils::ShowUI(node());
  engine::ScrollView* view = scroll.get();
  engine::Node* scrollNode = view ? view->node() : nullptr;
  // Measured once, because on later openings the view may already stand at the lowered position
  // and would sink further each time.
  if (scrollNode && !scrollPlaced_) {
    scrollPlaced_ = true;
    rectScroll = uiwidgets::Own<engine::UIRect>(scrollNode);
    initScoll = scrollNode->localPosition();
    float height = rectScroll ? rectScroll->size().y : 0;
    // A quarter of the height lower: a 400-high view moves down by 100. Without a rect the height
    // is 0 and both positions are equal.
    lessScoll = initScoll - engine::Vec3{0, 0.25f * height, 0};
  }
  // Up to three tiles use the lowered position, four or more the original one.
  if (scrollNode) scrollNode->SetLocalPosition(list.size() > 3 ? initScoll : lessScoll);
  engine::Node* content = view ? view->content.get() : nullptr;
  rewardgrid::Fill(content, kItemPath, listBoxItem, list, kTileGap);
  if (view) view->SetNormalizedPosition({0, 1});
  if (ShowBoxRewardUI* reveal = boxRewardUI.get()) reveal->ShowUI(list);
}

void GetBoxUI::onCloseClick() { GameUtils::HideUI(node()); }

void GetBoxUI::OnUpdate(float dt) {
  if (engine::Image* glow = imgRotate.get()) {
    engine::Node* g = glow->node();
    engine::Vec3 e = g->localEulerAngles();
    // Scaling by dt keeps the glow's speed the same at any frame rate.
    g->SetLocalEulerAngles({e.x, e.y, e.z - 80 * dt});
  }
}
