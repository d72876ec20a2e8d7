#pragma once
// A unit walking to its target with its navigation agent on; hands back to watch once the
// target is gone, in reach, or the unit can strike or use its skill. Owned by the unit's state table.
#include "core/BasicState.h"

class BasicSoldier;

class BasicStateMove : public BasicState {
 public:
  BasicStateMove(const std::string& name, BasicSoldier* soldier);
  void Enter() override;
  void Exit() override;
  void Update(float dt) override;

  BasicSoldier* bSoldier;
};
