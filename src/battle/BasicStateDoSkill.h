#pragma once
// A unit using its active skill: a blink next to its target, a charge hit, a timed spin that
// cuts everyone around, or an arrow rain that lands around the target once the unit's own
// "skill" effect has played. Owned by the unit's state table.
#include "core/BasicState.h"
#include "engine/math/Math.h"

class BasicSoldier;

class BasicStateDoSkill : public BasicState {
 public:
  // An arrow rain lands at the latest this long after it began, should its effect loop.
  static constexpr float kRainMaxSeconds = 4.0f;

  BasicStateDoSkill(const std::string& name, BasicSoldier* soldier);
  void Enter() override;
  void Exit() override;
  void Update(float dt) override;

  // One pass of spin hits on every living enemy within the skill's reach.
  void DoSkillHurt();
  void DoSkillFinish();
  // False when the entry found no live target: the skill was not used and its cooldown holds.
  bool Performed() const { return performed_; }

  BasicSoldier* bSoldier;
  float skillRun = 0;
  float skillTotal = 0;
  float doAttackRun = 0;
  float doAttackTime = 0;
  engine::Vec3 posDo{};

 private:
  void LandRain();
  bool performed_ = false;
  float rainRun_ = 0;
};
