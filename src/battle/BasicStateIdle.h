#pragma once
// A unit waiting on its cell for the battle: plays "idle", runs no cooldowns, and switches its
// navigation agent on when it leaves. Owned by the unit's state table.
#include "core/BasicState.h"

class BasicSoldier;

class BasicStateIdle : public BasicState {
 public:
  BasicStateIdle(const std::string& name, BasicSoldier* soldier);
  void Enter() override;
  void Exit() override;

  BasicSoldier* bSoldier;
};
