#pragma once
// The game camera's owner: flies the main camera between the board, battle and enemy views
// (marker nodes placed in the scene) and shakes it. A scene singleton on the camera's own node;
// the markers are found by name beside it ("mainNode", "gameNode", "enemyNode").
#include <string>

#include "core/MonoSingleton.h"
#include "engine/camera/Camera.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "game/CameraType.h"

class CameraManager : public MonoSingleton<CameraManager> {
 public:
  static constexpr float kFlySeconds = 1.5f;
  static constexpr float kShakeSeconds = 1.0f;

  engine::Handle<engine::Camera> myCamera;
  engine::Handle<engine::Node> mainNode, gameNode, enemyNode;
  bool isChanging = false;  // read by the cells' idle income; nothing sets it
  CameraType currentTarget = CameraType::None;
  engine::Vec3 lastPos{};
  float lastDis = 0;
  float moveF = 0.015f;
  float speedViwe = 0.02f;

  void Init() override;
  // Flies to the view unless it is the current target already.
  void SetCamera(CameraType type);
  void ChangeMainCamera();
  // Shakes the camera, when the shake setting is on.
  void SharkCamera();

  std::string TypeName() const override { return "CameraManager"; }

 protected:
  void OnCreate() override;

 private:
  void Find();
  engine::Node* MarkerOf(CameraType type) const;
};
