#pragma once
// The luck screen: three random buyable cards, each of which may be bought once at the current
// price; the tiles close ranks as they are bought. A child screen of the Game node (Game.luckUI).
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;
class RewardCardUI;

class LuckUI : public ScreenBase {
 public:
  engine::Handle<RewardCardUI> card1, card2, card3;
  engine::Handle<BtnClick> btnClose;
  int leftNum = 0;

  void ShowUI();
  // After a tile was bought.
  void OnChoiceFinish();
  void onCloseClick();

  std::string TypeName() const override { return "LuckUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;

 private:
  // The price every offer costs (the next card's price), red while the gold is short.
  void ShowPrice();
  engine::Handle<engine::Text> price_;
};
