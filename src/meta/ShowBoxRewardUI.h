#pragma once
// The reveal over the box summary: for each reward line the box shrinks, springs open and the
// card flies out to its place; the player presses continue for the next line, and after the
// last one the overlay hides itself. A screen inside GetBoxUI's tree.
#include <deque>

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "meta/CardModelSlot.h"
#include "meta/GetBoxVo.h"
#include "ui/ScreenBase.h"

class BtnClick;
class MyBar;

class ShowBoxRewardUI : public ScreenBase {
 public:
  static constexpr float kShrinkSeconds = 0.1f;
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kCardSeconds = 0.8f;

  engine::Handle<engine::Node> imgBox;
  engine::Handle<engine::Image> imgBoxClose, imgBoxOpen;
  engine::Handle<engine::Node> imgCard;
  engine::Handle<engine::Image> imgGold, imgDiamon;
  engine::Handle<engine::RawImage> imgShowModel;
  CardModelSlot showModelCard;
  engine::Handle<engine::Image> imgNew;
  engine::Handle<engine::Node> delayShow;
  engine::Handle<engine::Image> imgName;
  engine::Handle<engine::Text> txtAddValue;
  engine::Handle<engine::Node> heroShow;
  engine::Handle<MyBar> heroPrice;
  engine::Handle<engine::Text> txtLevel;
  engine::Handle<engine::Node> goldShow;
  engine::Handle<engine::Text> txtGold;
  engine::Handle<engine::Node> diamonShow;
  engine::Handle<engine::Text> txtDiamon;
  engine::Handle<BtnClick> goOn;
  engine::Handle<engine::Image> imgRotate;

  std::deque<GetBoxVo> boxVoList;
  engine::Vec3 cardPos{};  // local, beside the box
  bool initFinish = false;

  void ShowUI(const GetBoxVoList& list);
  // Reveals the next line, or hides the overlay when none is left (also the continue button).
  void DoShowReward();
  void DoSamlle();
  void DoBigger();
  void MoveCard();
  // The line on show now (nothing once the queue ran out).
  const GetBoxVo* current() const { return hasCurrent_ ? &current_ : nullptr; }

  std::string TypeName() const override { return "ShowBoxRewardUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  void OnCardLanded();
  GetBoxVo current_;
  bool hasCurrent_ = false;
  engine::TweenRef boxTween_, cardMove_, cardScale_;
};
