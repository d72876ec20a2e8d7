#pragma once
// A perspective camera on its node (looking along the node's +Z). Renders the layers in its
// culling mask into the screen, or into a RenderTexture when it has one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.45f, 0.7f, 0.95f, 1};
  bool clearWithColor = true;  // false: draw over what is there
  int depth = 0;               // lower draws first
  uint32_t cullingMask = 0xFFFFFFFFu;
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

  // First active, enabled camera tagged "MainCamera" (falls back to the first camera).
  static Camera* Main(Scene& scene);
  // Every live camera (enabled, on an active node), in the order a depth-first walk meets them.
  static void LiveInTreeOrder(Scene& scene, std::vector<Camera*>& out);

  Vec2 PixelSize() const;  // target texture size, or the scene's screen size
  float Aspect() const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  // Screen pixels, origin bottom-left; z = distance along the view axis (negative: behind).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Ray ScreenPointToRay(Vec2 screen) const;
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
  std::string TypeName() const override { return "Camera"; }

 protected:
  // A live camera is listed in the scene's CameraRegistry.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
