#pragma once
// The screen of a first merge to a new card: the old card slides in from both sides, then the
// new card shows with its level, name and the gain in hit points and attack. A child screen of
// the Game node (Game.composeUI); closing it plays the level-up effect on the merged cell.
#include <memory>
#include <string>

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "ui/LevelStars.h"
#include "ui/ScreenBase.h"

class BtnClick;
class ShowModelCard;
struct CardVo;

class ComposeUI : public ScreenBase {
 public:
  static constexpr float kSlideSeconds = 0.5f;

  engine::Handle<BtnClick> btnClode;
  engine::Handle<engine::Image> imgRotate;
  engine::Handle<engine::Node> imgCardLeft, imgCardMiddle, imgCardRight;
  engine::Handle<engine::RawImage> imgModelL, imgModelM, imgModelR;
  engine::Handle<engine::Image> imgName;
  engine::Handle<engine::Text> txtLevel, txtHpNum, txtHpAdd, txtAttackNum, txtAttackAdd;
  engine::Handle<engine::Node> delayShow;
  engine::TweenRef tweenerLeft, tweenerRight;
  engine::Handle<ShowModelCard> showModelCardL, showModelCardM;
  // The new card's level as stars, as every other card picture shows it; txtLevel is the number
  // beside the single star past level 3.
  LevelStars levelStars;

  void ShowUI(const CardVo& lastVo, const CardVo& newVo);
  void onCloseClick();
  // A number as the screen prints it: no decimals for whole values ("12", "12.5").
  static std::string PlainNumber(double v);

  std::string TypeName() const override { return "ComposeUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  void MakeSlides();
};
