#pragma once
// A unit's first state: takes its hit points and cooldowns from its kind, shows it, switches its
// navigation off and hands over to idle. Owned by the unit's state table.
#include "core/BasicState.h"

class BasicSoldier;

class BasicStateInit : public BasicState {
 public:
  BasicStateInit(const std::string& name, BasicSoldier* soldier);
  void Enter() override;
  void Exit() override {}

  BasicSoldier* bSoldier;
};
