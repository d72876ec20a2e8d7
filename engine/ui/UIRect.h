#pragma once
// Screen-space layout. Every UI node carries a UIRect; the topmost Canvas maps canvas units to
// screen pixels (origin bottom-left, y up) with its scale factor, so a UI node's world position
// is its pivot in screen pixels and tweens on UI nodes move them on screen.
// The node's local position is the pivot relative to the parent's pivot; anchors decide how the
// rect follows when the parent's rect changes size.
#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  Rect Intersect(const Rect& o) const;
};

class UIRect final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // Size in own local units (stretch anchors take a share of the parent's size).
  Vec2 size() const;
  void SetSize(Vec2 s);  // adjusts sizeDelta so that size() becomes s
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // Own rect in own local units (the pivot at the origin).
  Rect LocalRect() const;
  // Axis-aligned bounds of the rect on screen, in pixels.
  Rect ScreenRect() const;
  Vec2 ScreenCenter() const { return ScreenRect().Center(); }
  // The nearest Canvas at or above this node, and the root canvas.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;
  // Re-anchors after the parent's rect changed (the draw list calls this whenever it is built:
  // for every drawn frame, and when the pointer is tested against the UI).
  void Relayout();
  // Relayout when the parent's local rect is already known (the draw list lays out parents
  // first) and this node is not a root canvas; returns the new LocalRect().
  Rect RelayoutIn(const Rect& parentLocal);
  std::string TypeName() const override { return "UIRect"; }

 private:
  Vec2 AnchorReference() const;
  Rect ParentLocalRect() const;
  std::optional<Vec2> lastAnchorRef_;
};

// Root of a UI tree (or, with overrideSorting, a sub-tree drawn in its own sorting order).
class Canvas final : public Component {
 public:
  Vec2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0.5f;  // 0: scale with width, 1: with height
  int sortingOrder = 0;
  bool overrideSorting = false;

  bool IsRoot() const;
  float ScaleFactor() const;  // pixels per canvas unit
  // Sorting order that applies to this canvas (its own when root or overriding, else its parent's).
  int EffectiveSortingOrder() const;
  // Places a root canvas over the whole screen (called before layout, input and drawing).
  void FitToScreen();
  std::string TypeName() const override { return "Canvas"; }

 protected:
  // A live canvas is listed in the scene's CanvasRegistry.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
