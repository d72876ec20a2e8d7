#pragma once
// The new-card screen: the bought card on a tile, a luck meter of 200 that fills by 2 to 4 per
// card (opening the luck screen when it runs over), and a button to buy another card at once.
// A child screen of the Game node (Game.rewardCardUI).
#include <string>

#include "config/DEFINE.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;
class MyBar;
class RewardCardUI;

class RewardUI : public ScreenBase {
 public:
  // The opening animation; its end raises OnBuyCardAnimationFinish through the Game.
  inline static const std::string kOpenState = "open";
  inline static const std::string kOpenEvent = "OnBuyCardAnimationFinish";
  static constexpr float kOpenSeconds = 0.35f;

  engine::Handle<engine::Text> txtNewCardCost;
  engine::Handle<RewardCardUI> rewardCard;
  engine::Handle<MyBar> luckBar;
  engine::Handle<engine::Image> imgRotate;
  engine::Handle<BtnClick> btnClose;
  engine::Handle<BtnClick> btnAngain;
  int total = 200;
  int targrtValue = 0;
  float run = 0;
  float totalTime = 0.6f;
  float startValue = 0;
  bool change = false;
  std::string currentId = DEFINE::STRING_EMPTY;

  void ShowUI(const std::string& cardId);
  // End of the opening animation: shows the card and starts the luck meter.
  void OnBuyCardAnimationFinish();
  void SetNewCardCost();
  void onbtnAngainClick();
  void onCloseClick();
  void ShowLuckUI();

  std::string TypeName() const override { return "RewardUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;

 private:
  void FillBeforeOpening();
  void PlayOpening();
  // Ends a running meter animation at its target; opens the luck screen (and says so) when
  // the meter ran over.
  bool FinishMeter();
  engine::Handle<engine::Animator> openAni_;
  engine::Handle<engine::Node> panel_;
};
