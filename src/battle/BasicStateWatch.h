#pragma once
// A unit deciding what to do: finds a target when it has none, uses its skill when it may,
// strikes when its cooldown allows and sends itself walking when the target is out of reach.
// Owned by the unit's state table.
#include "core/BasicState.h"

class BasicSoldier;

class BasicStateWatch : public BasicState {
 public:
  BasicStateWatch(const std::string& name, BasicSoldier* soldier);
  void Enter() override;
  void Exit() override {}
  void Update(float dt) override;

  // Target search: the nearest living enemy of the preferred kind (near or far) that still has
  // room for another attacker like this unit; when none has, a random one of the nearer half.
  // Requests win when no enemy lives.
  void FindNewTarget();
  // Negative, zero or positive as s1 is nearer to, as near as, or farther from the unit than s2.
  int DoSort(const BasicSoldier* s1, const BasicSoldier* s2) const;

  BasicSoldier* bSoldier;
};
