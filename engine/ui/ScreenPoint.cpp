/*
 * Places a node on screen by one of two paths: a node whose UIRect has a root canvas goes by its
 * rect, any other by its position through the main camera. UIRectOf makes that choice for both
 * public functions, after they turn away nodes of another scene.
 */
#include "engine/ui/ScreenPoint.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIDrawList.h"

namespace engine {
namespace {

UIRect* UIRectOf(Node& node) {
  auto* r = node.GetComponent<UIRect>();
  return r && r->rootCanvas() ? r : nullptr;
}

}  // namespace

std::optional<Vec2> ScreenPointOf(Scene& scene, Node& node) {
  if (node.scene() != &scene) return std::nullopt;
  if (UIRect* r = UIRectOf(node)) return r->ScreenCenter();
  Camera* cam = Camera::Main(scene);
  if (!cam) return std::nullopt;
  Vec3 s = cam->WorldToScreenPoint(node.position());
  if (s.z <= 0) return std::nullopt;
  return Vec2{s.x, s.y};
}

bool IsVisibleOnScreen(Scene& scene, Node& node) {
  if (node.scene() != &scene || !node.ActiveInScene() || node.IsPendingDestroy()) return false;
  Vec2 size = scene.screenSize();
  Rect screen{0, 0, size.x, size.y};
  if (UIRectOf(node)) {
    // The draw list knows what is drawn and how it is clipped.
    for (const UIDrawItem& item : CollectUIDrawList(scene)) {
      if (item.node != &node) continue;
      Rect r = item.rect->ScreenRect();
      if (r.width <= 0 || r.height <= 0) return false;
      // If only 20 pixels of a 100-wide rect lie inside the clip, that 20-wide strip is what must
      // overlap the screen.
      Rect shown = item.clip ? r.Intersect(*item.clip) : r;
      return shown.width > 0 && shown.height > 0 && shown.Overlaps(screen);
    }
    return false;
  }
  Camera* cam = Camera::Main(scene);
  if (!cam || !cam->SeesLayer(node.layer())) return false;
  Vec3 s = cam->WorldToScreenPoint(node.position());
  // Tests the node's position alone, so a large object centred just past the edge counts as not
  // visible.
  return s.z >= cam->nearClip && s.z <= cam->farClip && s.x >= 0 && s.x <= size.x && s.y >= 0 && s.y <= size.y;
}

}  // namespace engine
