#pragma once
// The order in which UI is drawn, shared by the renderer (back to front) and the event system
// (front to back, so the last drawn raycast target under the pointer gets the press).
// Root canvases go by sorting order (ties: hierarchy order); inside a canvas, parents before
// children, children in order; a nested canvas with overrideSorting forms its own group.
#include <optional>
#include <vector>

#include "engine/ui/UIRect.h"

namespace engine {

class Scene;

struct UIDrawItem {
  Node* node;
  UIRect* rect;
  Rect local;                // rect->LocalRect() as laid out by the walk
  std::optional<Rect> clip;  // screen-pixel clip from enclosing scroll views
  float alpha;               // product of enclosing CanvasGroup alphas
  bool blocksRaycasts;       // false under a CanvasGroup that does not block
  int sortingOrder;
  bool interactable = true;  // false under a CanvasGroup that is not interactable
  // The product of the local scales from below its root canvas down to the node itself: 1 at
  // rest, other while it (or a panel it is on) pops, presses or opens.
  Vec2 scaleInCanvas{1, 1};
};

// Lays out every canvas (Relayout, parents first) and returns the draw list, back to front.
std::vector<UIDrawItem> CollectUIDrawList(Scene& scene);
// The same layout, without the list.
void LayoutUI(Scene& scene);

}  // namespace engine
