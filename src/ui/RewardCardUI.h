#pragma once
// A card tile: the card's level (stars or a number), its soldier's name picture and its live 3-D
// showcase. Used by the new-card screen (one tile) and the luck screen (three tiles with a buy
// button); owned by the screen's node tree.
#include <string>

#include "config/DEFINE.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"

class BtnClick;
class ShowModelCard;

class RewardCardUI : public engine::Component {
 public:
  engine::Handle<engine::Text> txtStar;
  engine::Handle<engine::Node> moreStar;
  engine::Handle<engine::RawImage> imgModel;
  engine::Handle<engine::Image> imgName;
  engine::Handle<engine::Node> Star1, Star2, Star3;
  engine::Handle<BtnClick> btnGet;  // luck tiles only
  engine::Handle<ShowModelCard> showModelCard;
  std::string cardId = DEFINE::STRING_EMPTY;
  bool isClick = false;
  engine::Vec3 pos{};  // home position (local)
  engine::Handle<engine::UIRect> rec;

  // First call: remembers the home position and makes the showcase.
  void Init();
  void ResetUI(const std::string& id);
  // The luck tile's buy button.
  void onGetClick();
  // Slides (0.5 s) to the point halfway between left and right on x, unless bought.
  void DoMove(engine::Vec3 left, engine::Vec3 right);
  void SetBtnGetAc(bool ac);
  bool HasMoveTween() const { return moveTween_.IsValid(); }

  std::string TypeName() const override { return "RewardCardUI"; }

 protected:
  void OnReady() override;
  void OnDisable() override;

 private:
  void FindWidgets();
  void MakeShowcase();
  bool homeSet_ = false;
  engine::TweenRef moveTween_;
};
