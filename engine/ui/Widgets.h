#pragma once
// The UI widgets: what the renderer draws on a UIRect, and what the event system presses.
// Data lives here; behaviour (press dispatch, scrolling) is in the UI system.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Signal.h"
#include "engine/ui/UIRect.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A sprite (or a plain colour when no sprite is named), optionally partly filled.
class Image final : public Component {
 public:
  std::string sprite;  // resource path such as "Texture/UI/btn_start"; empty: plain colour
  Color color = Color::White();
  bool raycastTarget = true;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1, used by the fill methods
  int fillOrigin = 0;    // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
  bool preserveAspect = false;
  float cornerRadius = 0;  // rounded panels, in canvas units
  std::string TypeName() const override { return "Image"; }
};

// A texture (a render target or a texture file) with the part of it to show.
class RawImage final : public Component {
 public:
  std::shared_ptr<RenderTexture> texture;
  std::string texturePath;
  Rect uvRect{0, 0, 1, 1};
  Color color = Color::White();
  bool raycastTarget = true;
  std::string TypeName() const override { return "RawImage"; }
};

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text final : public Component {
 public:
  std::string text;   // UTF-8
  int fontSize = 28;  // canvas units
  Color color = Color::White();
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;
  bool outline = false;  // dark outline for text over busy backgrounds
  bool raycastTarget = false;
  std::string TypeName() const override { return "Text"; }
};

// Multiplies the alpha of everything below it; can block presses for the sub-tree.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  std::string TypeName() const override { return "CanvasGroup"; }
};

// A pressable widget. The event system calls Press() when a press and release land on it.
class Button final : public Component {
 public:
  bool interactable = true;
  using Listener = std::function<void()>;
  // A listener bound to an owner stops once the owner is destroyed (it may capture the owner).
  int AddListener(ListenerOwner owner, Listener fn) { return pressed_.Connect(std::move(owner), std::move(fn)); }
  int AddListener(Listener fn) { return pressed_.Connect(std::move(fn)); }
  void RemoveListener(int id) { pressed_.Disconnect(id); }
  void RemoveAllListeners() { pressed_.Clear(); }
  size_t ListenerCount() const { return pressed_.size(); }
  void Press();  // runs the listeners in the order they were added
  std::string TypeName() const override { return "Button"; }

 private:
  Signal<> pressed_;
};

// A viewport that clips a content node and scrolls it with drags and the wheel. Content that
// fits the viewport along an axis does not scroll along it. Positive moves push the content up
// and right, as a finger dragging it would.
class ScrollView final : public Component {
 public:
  Handle<Node> viewport;  // clipping rect (defaults to this node)
  Handle<Node> content;   // the moving child
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40;  // canvas units per wheel step
  // 0..1 along each scrolling axis: (0, 1) is the top-left start, as players expect.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  void ScrollBy(Vec2 canvasUnits);  // clamped to the content's extent
  // Moves the content by screen pixels along the scrolling axes, clamped; returns the move made.
  Vec2 ScrollByPixels(Vec2 pixels);
  // The content's extent is its own rect together with its active children (the rows).
  Rect ContentBounds() const;
  Rect ViewportRect() const;
  std::string TypeName() const override { return "ScrollView"; }
};

}  // namespace engine
