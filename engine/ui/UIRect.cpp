/*
 * Computes UI rects from anchors, pivot and size delta, and scales root canvases to the screen.
 * Sizes are resolved by climbing to the parent's rect until a root canvas or a node whose parent
 * has no UIRect ends the climb with the screen size. Positions live in the node itself; each rect
 * remembers only the anchor point it was last laid out against, and a relayout shifts the node by
 * the change in that point. Parents therefore have to be laid out before their children.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasRegistry.h"

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  // Rects that do not meet give zero width or height instead of a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

static UIRect* ParentRect(const Node* n) { return n->parent() ? n->parent()->GetComponent<UIRect>() : nullptr; }

Rect UIRect::ParentLocalRect() const {
  if (auto* p = ParentRect(node())) return p->LocalRect();
  Scene* s = scene();
  Vec2 screen = s ? s->screenSize() : Vec2{720, 1280};
  return {0, 0, screen.x, screen.y};
}

Vec2 UIRect::size() const {
  if (auto* c = node()->GetComponent<Canvas>(); c && c->IsRoot()) {
    Scene* s = scene();
    Vec2 screen = s ? s->screenSize() : Vec2{720, 1280};
    return screen / c->ScaleFactor();
  }
  Rect pr = ParentLocalRect();
  // Equal anchors leave just sizeDelta. Anchors 0 and 1 under a parent 720 wide with a sizeDelta
  // of -40 give 680.
  return {pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void UIRect::SetSize(Vec2 s) {
  Vec2 cur = size();
  sizeDelta = sizeDelta + (s - cur);
}

Vec2 UIRect::AnchorReference() const {
  Rect pr = ParentLocalRect();
  Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec2 UIRect::anchoredPosition() const {
  Vec3 lp = node()->localPosition();
  return Vec2{lp.x, lp.y} - AnchorReference();
}

void UIRect::SetAnchoredPosition(Vec2 p) {
  Vec2 ref = AnchorReference();
  Vec3 lp = node()->localPosition();
  node()->SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
  // Remembering the reference used here keeps the next relayout from shifting the node again for a
  // parent change this position already includes.
  lastAnchorRef_ = ref;
}

Rect UIRect::LocalRect() const {
  Vec2 s = size();
  // A root canvas ignores its pivot: its origin is the bottom-left corner, matching the position
  // FitToScreen gives it.
  if (auto* c = node()->GetComponent<Canvas>(); c && c->IsRoot()) return {0, 0, s.x, s.y};
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect UIRect::ScreenRect() const {
  Rect lr = LocalRect();
  Mat4 m = node()->LocalToWorld();
  // All four corners are transformed because under rotation any of them can be the outermost.
  Vec3 c[4] = {m.MultiplyPoint({lr.x, lr.y, 0}), m.MultiplyPoint({lr.x + lr.width, lr.y, 0}),
               m.MultiplyPoint({lr.x, lr.y + lr.height, 0}), m.MultiplyPoint({lr.x + lr.width, lr.y + lr.height, 0})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* UIRect::canvas() const { return node()->GetComponentInParent<Canvas>(); }

Canvas* UIRect::rootCanvas() const {
  // The climb does not stop at the first canvas; each higher one overwrites the result, so the
  // topmost wins.
  Canvas* found = nullptr;
  for (Node* n = node(); n; n = n->parent())
    if (auto* c = n->GetComponent<Canvas>()) found = c;
  return found;
}

void UIRect::Relayout() {
  if (auto* c = node()->GetComponent<Canvas>(); c && c->IsRoot()) {
    c->FitToScreen();
    return;
  }
  Vec2 ref = AnchorReference();
  // The first layout only records the reference, leaving the authored position alone. Later ones
  // move by the difference: anchored to the right edge of a centred parent that grows from 720 to
  // 800, the reference goes from 360 to 400 and the node moves 40 right.
  if (lastAnchorRef_ && !(ref == *lastAnchorRef_)) {
    Vec3 lp = node()->localPosition();
    Vec2 d = ref - *lastAnchorRef_;
    node()->SetLocalPosition({lp.x + d.x, lp.y + d.y, lp.z});
  }
  lastAnchorRef_ = ref;
}

// Repeats the arithmetic of Relayout and LocalRect on the given rect without looking up the
// parent. It has no root canvas check, so the caller must handle that case.
Rect UIRect::RelayoutIn(const Rect& pr) {
  Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  Vec2 ref{pr.x + pr.width * a.x, pr.y + pr.height * a.y};
  if (lastAnchorRef_ && !(ref == *lastAnchorRef_)) {
    Vec3 lp = node()->localPosition();
    Vec2 d = ref - *lastAnchorRef_;
    node()->SetLocalPosition({lp.x + d.x, lp.y + d.y, lp.z});
  }
  lastAnchorRef_ = ref;
  Vec2 s{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void Canvas::OnEnable() {
  if (Scene* s = scene()) s->System<CanvasRegistry>().Add(this);
}

void Canvas::OnDisable() {
  if (Scene* s = scene())
    if (auto* registry = s->FindSystem<CanvasRegistry>()) registry->Remove(this);
}

bool Canvas::IsRoot() const {
  for (Node* n = node()->parent(); n; n = n->parent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::ScaleFactor() const {
  if (!IsRoot()) {
    Canvas* root = nullptr;
    for (Node* n = node()->parent(); n; n = n->parent())
      if (auto* c = n->GetComponent<Canvas>()) root = c;
    return root ? root->ScaleFactor() : 1.0f;
  }
  Scene* s = scene();
  Vec2 screen = s ? s->screenSize() : Vec2{720, 1280};
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  // Blending the logarithms makes opposite ratios cancel: width ratio 2 and height ratio 0.5 at a
  // match of 0.5 give 1, where a plain average would give 1.25.
  return std::pow(2.0f, Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

int Canvas::EffectiveSortingOrder() const {
  if (IsRoot() || overrideSorting) return sortingOrder;
  Node* p = node()->parent();
  Canvas* up = p ? p->GetComponentInParent<Canvas>() : nullptr;
  return up ? up->EffectiveSortingOrder() : sortingOrder;
}

void Canvas::FitToScreen() {
  if (!IsRoot()) return;
  Node* n = node();
  n->SetPosition({0, 0, 0});
  n->SetRotation({});
  float s = ScaleFactor();
  Vec3 parentScale = n->parent() ? n->parent()->lossyScale() : Vec3::One();
  auto safe = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
  // Dividing by the parent's world scale cancels it: a factor of 2 under a parent scaled by 4
  // needs a local scale of 0.5. A parent scale near zero is not divided by.
  n->SetLocalScale({safe(s, parentScale.x), safe(s, parentScale.y), safe(1, parentScale.z)});
}

}  // namespace engine
