/*
 * Opens and closes the battle display and feeds touch and mouse input to the camera while a battle
 * runs. Each frame looks for the start of a gesture first and its movement second, so the camera
 * receives the starting point before any drag. The class keeps no gesture state itself; that is
 * left to CameraManager.
 */
#include "game/GameStatePlaying.h"

#include "battle/GameUI.h"
#include "core/GameUtils.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/CameraManager.h"
#include "game/Game.h"

namespace {

engine::Vec3 At(engine::Vec2 p) { return {p.x, p.y, 0}; }

bool Began(const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; }
bool Moving(const engine::Touch& t) { return t.phase == engine::TouchPhase::Moved; }

}  // namespace

GameStatePlaying::GameStatePlaying(const std::string& name, Game* owner) : BasicState(name, owner), game(owner) {}

void GameStatePlaying::Enter() {
  if (GameUI* ui = game->gameUI.get()) ui->ShowUI();
  if (CameraManager* cam = CameraManager::Instance()) cam->SetCamera(CameraType::Game);
  game->GameStart();
}

void GameStatePlaying::Exit() {
  // Nothing is stored here: each kill was stored as it came, and the settlement stores the
  // record with its payout in one commit; a save here would fall between the two.
  if (GameUI* ui = game->gameUI.get()) GameUtils::HideUI(ui->node());
}

void GameStatePlaying::Update(float dt) {
  OnMouseDown();
  OnMouseMove(dt);
}

void GameStatePlaying::OnMouseDown() {
  engine::Scene* scene = game->scene();
  CameraManager* cam = CameraManager::Instance();
  if (!scene || !cam) return;
  engine::Input& in = scene->System<engine::Input>();
  const int touches = in.touchCount();
  if (touches == 1 && Began(in.GetTouch(0))) {
    cam->FingerMoveStart(At(in.GetTouch(0).position));
  } else if (touches > 1) {
    engine::Touch a = in.GetTouch(0), b = in.GetTouch(1);
    // Either finger landing starts the pair afresh, so a second finger added to a resting one
    // gives a new starting distance.
    if (Began(a) || Began(b)) cam->TwoFingerMoveStart(At(a.position), At(b.position));
  } else if (in.GetMouseButtonDown(0)) {
    cam->FingerMoveStart(At(in.mousePosition()));
  }
}

void GameStatePlaying::OnMouseMove(float dt) {
  engine::Scene* scene = game->scene();
  CameraManager* cam = CameraManager::Instance();
  if (!scene || !cam) return;
  engine::Input& in = scene->System<engine::Input>();
  const int touches = in.touchCount();
  if (touches == 1 && Moving(in.GetTouch(0))) {
    cam->FingerMoveing(At(in.GetTouch(0).position));
    return;
  }
  if (touches > 1) {
    engine::Touch a = in.GetTouch(0), b = in.GetTouch(1);
    if (Moving(a) || Moving(b)) cam->TwoFingerMoveIng(At(a.position), At(b.position));
    // Two or more touches end here even when none moved, which keeps the mouse and wheel code out
    // of a pinch.
    return;
  }
  if (in.GetMouseButton(0)) cam->FingerMoveing(At(in.mousePosition()));
  // Runs each frame that gets this far, with zero when the wheel is still. One step at dt 0.02
  // gives twice kWheelAxisPerStep, as 0.02 * 100 is 2.
  cam->WheelZoom(in.mouseScrollDelta().y * CameraManager::kWheelAxisPerStep * dt * 100.0f);
}
