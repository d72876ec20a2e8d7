#pragma once
// A dying unit: leaves the registry, frees its target's attacker place, pays out a red unit's
// kill and gold, and plays "die" (whose end hides it and tests the end of the battle). A
// unit never leaves this state. Owned by the unit's state table.
#include "core/BasicState.h"

class BasicSoldier;

class BasicStateDead : public BasicState {
 public:
  BasicStateDead(const std::string& name, BasicSoldier* soldier);
  void Enter() override;
  void Exit() override{};

  BasicSoldier* bSoldier;
};
