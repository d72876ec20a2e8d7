#pragma once
// The battle state: opens the battle display, flies the camera to the battle view and starts
// the battle; while current, one finger or the mouse pans the camera and two fingers or the
// wheel zoom it. Owned by Game.
#include "core/BasicState.h"

class Game;

class GameStatePlaying : public BasicState {
 public:
  GameStatePlaying(const std::string& name, Game* owner);
  void Enter() override;
  void Exit() override;
  void Update(float dt) override;

  // Camera input, polled in this order every frame.
  void OnMouseDown();
  void OnMouseMove(float dt);
  void OnMouseUp() {}

  Game* game;
};
