#pragma once
// The board state: shows the main screen, runs the daily clock and the board's drag and drop
// (press a cell, drag its squad, release over a cell or the delete zone). Owned by Game.
#include <string>

#include "config/DEFINE.h"
#include "core/BasicState.h"
#include "engine/scene/Handle.h"

class Game;
class Card;

class GameStateMain : public BasicState {
 public:
  GameStateMain(const std::string& name, Game* owner);
  void Enter() override;
  void Exit() override;
  void Update(float dt) override;

  // Board input, polled in this order every frame.
  void OnMouseDown();
  void OnMouseMove();
  void OnMouseUp();

  Game* game;
  bool isChoice = false;
  std::string lastTag = DEFINE::STRING_EMPTY;
  std::string moveCardKey = DEFINE::STRING_EMPTY;
  std::string moveCardTag = DEFINE::STRING_EMPTY;
  std::string waiteCardKey = DEFINE::STRING_EMPTY;
  std::string waiteCardTag = DEFINE::STRING_EMPTY;
  engine::Handle<Card> tMove;
};
