#include "engine/camera/Camera.h"

#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Camera* Camera::Main(Scene& scene) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  std::function<void(Node&)> walk = [&](Node& n) {
    if (tagged) return;
    for (auto& ch : n.children()) {
      if (!ch->ActiveInScene()) continue;
      if (auto* c = ch->GetComponent<Camera>(); c && c->enabled() && !c->targetTexture) {
        if (!first) first = c;
        if (ch->tag() == "MainCamera") {
          tagged = c;
          return;
        }
      }
      walk(*ch);
    }
  };
  walk(scene.root());
  return tagged ? tagged : first;
}

Vec2 Camera::PixelSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->width), static_cast<float>(targetTexture->height)};
  Scene* s = scene();
  return s ? s->screenSize() : Vec2{720, 1280};
}

float Camera::Aspect() const {
  Vec2 p = PixelSize();
  return p.y > 0 ? p.x / p.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  // World to camera: inverse of the node's rigid pose (scale ignored, as cameras should be).
  Mat4 pose = Mat4::TRS(node()->position(), node()->rotation(), Vec3::One());
  return pose.Inverse();
}

Mat4 Camera::ProjectionMatrix() const { return Mat4::Perspective(fieldOfView, Aspect(), nearClip, farClip); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = ViewMatrix().MultiplyPoint(world);
  Vec2 px = PixelSize();
  float t = 1.0f / std::tan(fieldOfView * kDeg2Rad * 0.5f);
  if (std::fabs(v.z) < 1e-6f) return {px.x * 0.5f, px.y * 0.5f, v.z};
  float ndcX = (t / Aspect()) * v.x / v.z;
  float ndcY = t * v.y / v.z;
  return {(ndcX * 0.5f + 0.5f) * px.x, (ndcY * 0.5f + 0.5f) * px.y, v.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec2 px = PixelSize();
  float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  float ndcX = px.x > 0 ? screen.x / px.x * 2 - 1 : 0;
  float ndcY = px.y > 0 ? screen.y / px.y * 2 - 1 : 0;
  Vec3 dirCam{ndcX * t * Aspect(), ndcY * t, 1};
  Vec3 dir = (node()->rotation() * dirCam).Normalized();
  return {node()->position(), dir};
}

}  // namespace engine
