#include "game/CameraManager.h"

#include "config/DEFINE.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/Game.h"
#include "ui/SoundManager.h"

void CameraManager::OnCreate() { Find(); }

void CameraManager::Init() { Find(); }

void CameraManager::Find() {
  if (!myCamera) {
    if (engine::Camera* cam = node()->GetComponent<engine::Camera>()) myCamera = cam->handle<engine::Camera>();
  }
  // The markers stand beside the camera (they must not move with it); the scene is searched
  // when they are elsewhere.
  auto find = [this](engine::Handle<engine::Node>& marker, const char* name) {
    if (marker) return;
    engine::Node* found = node()->parent() ? node()->parent()->FindChild(name) : nullptr;
    if (!found && scene()) found = scene()->Find(name);
    if (found) marker = found->handle();
  };
  find(mainNode, "mainNode");
  find(gameNode, "gameNode");
  find(enemyNode, "enemyNode");
}

engine::Node* CameraManager::MarkerOf(CameraType type) const {
  switch (type) {
    case CameraType::Enemy:
      return enemyNode.get();
    case CameraType::Game:
      return gameNode.get();
    case CameraType::Main:
      return mainNode.get();
    case CameraType::None:
      break;
  }
  return nullptr;
}

void CameraManager::SetCamera(CameraType type) {
  if (type == currentTarget) return;
  currentTarget = type;
  engine::Node* marker = MarkerOf(type);
  engine::Camera* cam = myCamera.get();
  if (!marker || !cam || !scene()) return;
  if (Game::instance) Game::instance->ChangeMainCameraStart();
  auto& tweens = scene()->System<engine::TweenSystem>();
  engine::Node* camNode = cam->node();
  // A new flight replaces one still under way (its end would show the gold layer too early).
  tweens.KillTweensOf(camNode);
  tweens.Move(camNode, marker->position(), kFlySeconds);
  tweens.Rotate(camNode, marker->eulerAngles(), kFlySeconds).OnComplete([] {
    if (Game::instance) Game::instance->ChangeMainCameraFinish();
  });
}

void CameraManager::ChangeMainCamera() {
  SetCamera(currentTarget == CameraType::Main ? CameraType::Enemy : CameraType::Main);
}

void CameraManager::SharkCamera() {
  SoundManager* sound = SoundManager::Instance();
  if (sound && !sound->doShark) return;
  engine::Camera* cam = myCamera.get();
  if (!cam || !scene()) return;
  scene()->System<engine::TweenSystem>().ShakePosition(cam->node(), kShakeSeconds, engine::Vec3{1, 1, 1}, 10, 90, false,
                                                       true);
}

void CameraManager::FingerMoveStart(engine::Vec3 pos) { lastPos = pos; }

void CameraManager::FingerMoveing(engine::Vec3 pos) {
  engine::Camera* cam = myCamera.get();
  if (!cam) return;
  engine::Node* n = cam->node();
  const float dx = pos.x - lastPos.x, dy = pos.y - lastPos.y;
  const engine::Vec3 m = (-n->right()) * dx + (-n->forward()) * dy;
  float t = m.x, u = m.z;
  const engine::Vec3 at = n->position();
  // Tested before the step, so one step may carry the camera past a limit; from then on only
  // moves back towards the allowed range pass on that axis.
  if ((t < 0 && at.x < DEFINE::CAMERA_MOVE_MIN.x) || (t > 0 && at.x > DEFINE::CAMERA_MOVE_MAX.x)) t = 0;
  if ((u < 0 && at.z < DEFINE::CAMERA_MOVE_MIN.z) || (u > 0 && at.z > DEFINE::CAMERA_MOVE_MAX.z)) u = 0;
  n->SetPosition(at + engine::Vec3{t, 0, u} * moveF);
  lastPos = pos;
}

void CameraManager::TwoFingerMoveStart(engine::Vec3 a, engine::Vec3 b) { lastDis = engine::Distance(a, b); }

void CameraManager::TwoFingerMoveIng(engine::Vec3 a, engine::Vec3 b) {
  engine::Camera* cam = myCamera.get();
  if (!cam) return;
  engine::Node* n = cam->node();
  const float d = engine::Distance(a, b);
  const float delta = d - lastDis;
  const float y = n->position().y;
  // Held at a limit, the old distance is kept: the next allowed step uses the whole change.
  if ((delta > 0 && y < DEFINE::CAMERA_MOVE_MIN.y) || (delta < 0 && y > DEFINE::CAMERA_MOVE_MAX.y)) return;
  n->SetPosition(n->position() + n->forward() * (delta * speedViwe));
  lastDis = d;
}

void CameraManager::WheelZoom(float s) {
  engine::Camera* cam = myCamera.get();
  if (!cam || s == 0) return;
  engine::Node* n = cam->node();
  const float y = n->position().y;
  if ((s > 0 && y < DEFINE::CAMERA_MOVE_MIN.y) || (s < 0 && y > DEFINE::CAMERA_MOVE_MAX.y)) return;
  n->SetPosition(n->position() + n->forward() * s);
}
