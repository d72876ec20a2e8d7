#pragma once
// The banner that rises where an enemy hero or boss fell: pops in, holds, floats up and fades,
// and destroys itself when its animation ("show") ends. Made from "UI/deadShow" on the
// Game.goldShowUI layer; owned by its node.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class HeroDeadShow : public engine::Component {
 public:
  inline static const std::string kShowState = "show";
  inline static const std::string kFinishEvent = "OnAniFinish";
  static constexpr float kShowSeconds = 1.6f;
  static constexpr float kRise = 60.0f;  // canvas units it floats up by the end

  // Places the banner over a unit as the main camera sees it.
  void InitPos(engine::Node* unit);
  // The animation's end: the banner goes.
  void OnAniFinish();

  std::string TypeName() const override { return "HeroDeadShow"; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;

 private:
  engine::Vec3 base_{};
  bool placed_ = false;
};
