#pragma once
// The game's first state, current for one frame: sets every screen's visibility and queues Main.
#include "core/BasicState.h"

class Game;

class GameStateLogo : public BasicState {
 public:
  GameStateLogo(const std::string& name, Game* owner);
  void Enter() override;
  void Exit() override {}

  Game* game;
};
