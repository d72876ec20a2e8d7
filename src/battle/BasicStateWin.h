#pragma once
// A unit with nobody left to fight: stands idle for the rest of the battle. Owned by the
// unit's state table.
#include "core/BasicState.h"

class BasicSoldier;

class BasicStateWin : public BasicState {
 public:
  BasicStateWin(const std::string& name, BasicSoldier* soldier);
  void Enter() override;
  void Exit() override{};

  BasicSoldier* bSoldier;
};
