#pragma once
// Turns the primary pointer into UI events each frame: presses go to the topmost raycast target
// (as drawn by CollectUIDrawList), buttons are pressed when a press is released over the same
// button, drags scroll scroll views or reach PointerHandlers, the wheel scrolls the view under
// the pointer. Runs in the input phase after the Input snapshot. Owned by the scene.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class ScrollView;

class EventSystem : public SceneSystem {
 public:
  explicit EventSystem(Scene& scene);

  float dragThreshold = 10;  // screen pixels the pointer moves before a press becomes a drag

  void OnPhase(FramePhase phase, float dt) override;

  // Whether a raycast target lies under the primary pointer this frame: as the UI stood in the
  // input phase when the pointer went down, came up, dragged or scrolled this frame, else as it
  // stands at the frame's first question.
  bool IsPointerOverUI();
  // Whether a raycast target lies under a screen point, as the UI is now.
  bool IsPointerOverUI(Vec2 screenPos);
  // The topmost raycast target under a screen point, as the UI is now (nullptr: none).
  Node* RaycastTopmost(Vec2 screenPos);

  // The raycast target of the press in progress (null when the pointer is up).
  Node* pressedTarget() const { return press_ ? press_->target.get() : nullptr; }
  bool dragging() const { return press_ && press_->dragging; }

 private:
  struct Press {
    Handle<Node> target;
    Handle<Node> clickReceiver;
    Handle<PointerHandler> upHandler;
    Handle<PointerHandler> dragHandler;
    Handle<ScrollView> dragScroll;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool eligibleForClick = true;
    bool upSent = false;
    bool dragging = false;
  };

  void RefreshTargets();
  Node* HitTest(Vec2 screenPos);
  void PointerDown(Vec2 pos);
  void PointerUp(Vec2 pos, bool canceled);
  void PointerHeld(Vec2 pos);
  void BeginDrag(Vec2 pos);
  void SendUp(Vec2 pos);
  void Wheel(Vec2 pos, Vec2 wheel);
  void Click(Node& receiver, const PointerEventData& e);
  PointerEventData EventAt(Vec2 pos, Vec2 delta) const;

  Scene& scene_;
  Input& input_;
  std::vector<UIDrawItem> targets_;  // raycast targets, front to back
  bool targetsDirty_ = true;
  std::optional<Press> press_;
  uint64_t overFrame_ = 0;
  bool overUI_ = false;
};

}  // namespace engine
