#pragma once
// After a battle: pays out a win (box progress, level, task), plays the outcome's sound and
// counts the battle's task notices; leaving it rebuilds the board.
#include "core/BasicState.h"

class Game;

class GameStateSettlement : public BasicState {
 public:
  GameStateSettlement(const std::string& name, Game* owner);
  void Enter() override;
  void Exit() override;

  Game* game;
};
