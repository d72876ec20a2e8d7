/*
 * Measures how far the content extends past its viewport and moves the content node within that
 * range. Both rects are computed afresh in screen pixels on each call and no scroll state is
 * stored, so the position is read back from where the content stands. Reading, setting and delta
 * scrolling share Measure and differ in how they turn its offset and range into a result.
 */
#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

Rect Union(const Rect& a, const Rect& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// How far the content has scrolled from its start (top-left aligned) and how far it can go,
// per axis, in screen pixels.
struct Travel {
  Vec2 offset;
  Vec2 range;
};

float CanvasScale(const Node& n) {
  auto* r = n.GetComponent<UIRect>();
  Canvas* c = r ? r->rootCanvas() : nullptr;
  float s = c ? c->ScaleFactor() : 1.0f;
  return s > 0 ? s : 1.0f;
}

}  // namespace

Rect ScrollView::ViewportRect() const {
  Node* vp = viewport ? viewport.get() : node();
  auto* r = vp ? vp->GetComponent<UIRect>() : nullptr;
  return r ? r->ScreenRect() : Rect{};
}

Rect ScrollView::ContentBounds() const {
  Node* c = content.get();
  if (!c) return {};
  auto* r = c->GetComponent<UIRect>();
  // Content without a UIRect counts as a point at its position, which the children's rects then
  // extend.
  Rect bounds = r ? r->ScreenRect() : Rect{c->position().x, c->position().y, 0, 0};
  for (auto& ch : c->children())
    if (ch->activeSelf())
      if (auto* cr = ch->GetComponent<UIRect>()) bounds = Union(bounds, cr->ScreenRect());
  return bounds;
}

static Travel Measure(const ScrollView& sv) {
  Rect view = sv.ViewportRect(), content = sv.ContentBounds();
  Travel t;
  // With y up, the vertical offset compares top edges: content from -300 to 700 in a view from 0
  // to 600 gives offset 100 and range 400, so normalizedPosition reports y as 1 - 100/400 = 0.75.
  t.offset = {view.x - content.x, (content.y + content.height) - (view.y + view.height)};
  t.range = {std::max(0.0f, content.width - view.width), std::max(0.0f, content.height - view.height)};
  return t;
}

Vec2 ScrollView::normalizedPosition() const {
  if (!content) return {0, 1};
  Travel t = Measure(*this);
  float x = t.range.x > 0 ? Clamp01(t.offset.x / t.range.x) : 0;
  float y = t.range.y > 0 ? 1 - Clamp01(t.offset.y / t.range.y) : 1;
  return {x, y};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  if (!content) return;
  Travel t = Measure(*this);
  Vec2 move;
  // The x offset falls as the content moves right, so this subtracts the wanted offset from the
  // current one; y has the opposite sign.
  if (horizontal && t.range.x > 0) move.x = t.offset.x - Clamp01(p.x) * t.range.x;
  if (vertical && t.range.y > 0) move.y = (1 - Clamp01(p.y)) * t.range.y - t.offset.y;
  Node* c = content.get();
  c->SetPosition(c->position() + Vec3{move.x, move.y, 0});
}

void ScrollView::ScrollBy(Vec2 canvasUnits) { ScrollByPixels(canvasUnits * CanvasScale(*node())); }

Vec2 ScrollView::ScrollByPixels(Vec2 pixels) {
  Node* c = content.get();
  if (!c) return {};
  Travel t = Measure(*this);
  Vec2 move;
  // Moving the content right shrinks the horizontal offset; moving it up grows the vertical one.
  if (horizontal && t.range.x > 0) move.x = t.offset.x - std::clamp(t.offset.x - pixels.x, 0.0f, t.range.x);
  if (vertical && t.range.y > 0) move.y = std::clamp(t.offset.y + pixels.y, 0.0f, t.range.y) - t.offset.y;
  if (move.x != 0 || move.y != 0) c->SetPosition(c->position() + Vec3{move.x, move.y, 0});
  return move;
}

}  // namespace engine
