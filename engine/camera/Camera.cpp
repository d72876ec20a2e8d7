/*
 * Registers enabled cameras with their scene, picks the main one among them, and converts between
 * world and screen points. The conversions share the node's pose, the field of view and PixelSize,
 * so a target texture changes them along with the aspect.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/camera/CameraRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void Camera::OnEnable() {
  if (Scene* s = scene()) s->System<CameraRegistry>().Add(this);
}

void Camera::OnDisable() {
  if (Scene* s = scene())
    if (auto* registry = s->FindSystem<CameraRegistry>()) registry->Remove(this);
}

void Camera::LiveInTreeOrder(Scene& scene, std::vector<Camera*>& out) {
  out.clear();
  auto* registry = scene.FindSystem<CameraRegistry>();
  if (!registry) return;
  // Sibling indices from the root: comparing them orders nodes as a depth-first walk would.
  std::vector<std::pair<std::vector<size_t>, Camera*>> found;
  for (Camera* c : registry->live()) {
    if (!c->enabled() || c->IsDestroyed() || !c->node()->ActiveInScene()) continue;
    std::vector<size_t> chain;
    // The chain leaves out the root: the second child of the root's first child gives {0, 1}. A
    // parent's chain is a prefix of its child's and so sorts first.
    for (const Node* p = c->node(); p->parent(); p = p->parent()) chain.push_back(p->SiblingIndex());
    std::reverse(chain.begin(), chain.end());
    found.emplace_back(std::move(chain), c);
  }
  // Cameras on one node have equal chains; the stable sort keeps them in registry order.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& f : found) out.push_back(f.second);
}

Camera* Camera::Main(Scene& scene) {
  std::vector<Camera*> cams;
  LiveInTreeOrder(scene, cams);
  Camera* first = nullptr;
  for (Camera* c : cams) {
    // Cameras that draw into a texture cannot be the main one, even when tagged. Without a tagged
    // camera the first in tree order wins.
    if (c->targetTexture) continue;
    if (!first) first = c;
    if (c->node()->tag() == "MainCamera") return c;
  }
  return first;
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
  // A point in the camera's own plane has no projection, so the screen centre stands in and the
  // division is avoided. The returned z is the depth, negative behind the camera, where x and y
  // come out mirrored.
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
  // Undoes the projection at depth 1. With a 90 degree field and a square view, the middle of the
  // right edge gives (1, 0, 1), 45 degrees to the side.
  Vec3 dirCam{ndcX * t * Aspect(), ndcY * t, 1};
  Vec3 dir = (node()->rotation() * dirCam).Normalized();
  return {node()->position(), dir};
}

}  // namespace engine
