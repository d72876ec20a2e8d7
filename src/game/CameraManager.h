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
  // What one wheel step reads as on the scroll axis.
  static constexpr float kWheelAxisPerStep = 0.1f;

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

  // ---- battle view input (pointer positions in screen pixels, z 0)
  void FingerMoveStart(engine::Vec3 pos);
  // One pan step: the drag since the last position moves the camera over the ground, its
  // height unchanged, each axis held once it is past its limit and still pushed outwards.
  void FingerMoveing(engine::Vec3 pos);
  void TwoFingerMoveStart(engine::Vec3 a, engine::Vec3 b);
  // One zoom step: spreading the fingers moves the camera forward, within the height limits.
  void TwoFingerMoveIng(engine::Vec3 a, engine::Vec3 b);
  // The wheel: s scene units along the camera's forward axis, within the height limits.
  void WheelZoom(float s);

  std::string TypeName() const override { return "CameraManager"; }

 protected:
  void OnCreate() override;

 private:
  void Find();
  engine::Node* MarkerOf(CameraType type) const;
};
