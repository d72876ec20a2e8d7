/*
 * Shows the day tiles and passes both ways of claiming to Game::GetSiginReward, which decides
 * whether the day can still be taken. After each attempt ResetUI redraws the tiles and buttons
 * from the profile, so the screen keeps no claim state of its own.
 */
#include "meta/SiginUI.h"

#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "meta/SiginItem.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/UIColors.h"

void SiginUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  btnGetNor = Find<BtnClick>(n, "btnGetNor");
  btnGetDouble = Find<BtnClick>(n, "btnGetDouble");
  btnClose = Find<BtnClick>(n, "btnClose");
  items.clear();
  for (int d = 1; d <= 7; ++d) {
    auto item = Find<SiginItem>(n, "day" + std::to_string(d));
    // ResetUI uses a tile's position in this list as its day index, so the tiles must be added in
    // day order.
    if (item) items.push_back(item);
  }
}

void SiginUI::BindListeners() {
  Bind(btnGetNor, [this] { ClickGet(); });
  Bind(btnGetDouble, [this] { ClickGetDouble(); });
  Bind(btnClose, [this] { ClickClose(); });
}

void SiginUI::ShowUI() {
  GameUtils::ShowUI(node());
  ResetUI();
}

void SiginUI::ResetUI() {
  for (size_t i = 0; i < items.size(); ++i)
    if (SiginItem* item = items[i].get()) item->ResetItem(static_cast<int>(i));
  // Today's reward taken: both ways to take it look spent until the next day.
  bool taken = UserDBManager::Instance()->siginNum > 0;
  // Only the colour changes. A spent button still takes presses, and the click handlers answer
  // them with the tip.
  for (auto* button : {&btnGetNor, &btnGetDouble})
    if (BtnClick* b = button->get(); b && b->image) b->image->color = taken ? UIColors::Spent() : UIColors::Normal();
}

void SiginUI::ClickGet() {
  Game* game = Game::instance;
  if (!game) return;
  if (!game->GetSiginReward(false)) game->ShowTips(kTipReceived);
  ResetUI();
}

void SiginUI::ClickGetDouble() {
  Game* game = Game::instance;
  if (!game) return;
  // Tested before the video starts, so that the player does not watch one for a day already taken.
  if (UserDBManager::Instance()->siginNum > 0) {
    game->ShowTips(kTipReceived);
    return;
  }
  // The screen may be gone when the video ends. The reward goes through Game in any case, and only
  // the redraw needs the screen.
  engine::Handle<SiginUI> self = handle<SiginUI>();
  game->WatchVideo([self] {
    // The day may have been taken while the video played: GetSiginReward checks again.
    Game* g = Game::instance;
    if (!g) return;
    if (!g->GetSiginReward(true)) g->ShowTips(kTipReceived);
    if (SiginUI* ui = self.get()) ui->ResetUI();
  });
}

void SiginUI::ClickClose() { GameUtils::HideUI(node()); }
