#pragma once
// One slot of the gacha wheel: its gold, diamonds, soldier and hero cards, and a badge with the
// hero cards the slot would give now (its own plus the pity bonus). Owned by the wheel's layout.
#include <memory>

#include "config/ConfigVo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"

class GachaItem : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.6f;
  static constexpr float kPulseSeconds = 0.5f;

  engine::Handle<engine::Image> imgGold, imgDiamond, imgCardS, imgCardH;
  engine::Handle<engine::Text> txtGoldValue, txtDiamondValue, txtCardS, txtCardH;
  engine::Handle<engine::Node> imgCardHTip;
  engine::Handle<engine::Text> txtCardHNum;
  engine::Handle<engine::Node> currentShow;
  std::shared_ptr<const GachaVo> gachaVo;
  float runTime = 0;
  float waiteTime = 0.3f;
  bool isChange = false;

  void ResetItem(int index);
  // After a reward: the hero badge swells, takes the new count, holds and shrinks back.
  void ResetHeroCardH();
  void DoNor();

  std::string TypeName() const override { return "GachaItem"; }

 protected:
  void OnReady() override;
  void OnUpdate(float dt) override;

 private:
  void FindWidgets();
  void WriteHeroCount();
  bool found_ = false;
  engine::TweenRef pulse_;
};
