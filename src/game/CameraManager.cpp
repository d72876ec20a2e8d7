#include "game/CameraManager.h"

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
