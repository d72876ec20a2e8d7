#pragma once
// A unit swinging or shooting: plays "attack" and faces its target; the clip's end resolves
// the hit and hands back to watch (BasicSoldier::AnimationComplete). Owned by the unit's state table.
#include "core/BasicState.h"

class BasicSoldier;

class BasicStateAttack : public BasicState {
 public:
  BasicStateAttack(const std::string& name, BasicSoldier* soldier);
  void Enter() override;
  void Exit() override{};
  void Update(float dt) override;

  BasicSoldier* bSoldier;
};
