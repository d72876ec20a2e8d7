#pragma once
// A registered state that nothing enters; kept so the state table matches the game's five states.
#include "core/BasicState.h"

class Game;

class GameStateShop : public BasicState {
 public:
  GameStateShop(const std::string& name, Game* owner);
  void Enter() override {}
  void Exit() override {}

  Game* game;
};
