#pragma once
// Pointer input for one scene. The front end (or a test, or a script) injects raw events at any
// time; at the start of each frame they become that frame's snapshot, which game code polls
// during its updates. The first finger on a touch screen also drives mouse button 0 and the
// pointer position, so code that polls the mouse works on touch screens. Owned by the scene.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  TouchPhase phase = TouchPhase::Canceled;
  Vec2 position;
  Vec2 deltaPosition;  // since the previous frame (zero in the frame it began)
};

// One change of mouse button 0 within a frame, in the order it happened.
struct PointerTransition {
  bool down = false;
  Vec2 position;
  bool canceled = false;  // the touch driving the pointer was cancelled, not lifted
};

class Input : public SceneSystem {
 public:
  static constexpr int kMouseButtons = 3;

  explicit Input(Scene& scene) : scene_(scene) {}

  // ---- raw events, applied at the next snapshot in the order they arrive
  void InjectMouseButton(int button, bool down, Vec2 position);
  void InjectMouseMove(Vec2 position);
  void InjectScroll(Vec2 delta);  // y: wheel steps, positive away from the player
  // Began, Moved, Ended or Canceled (Stationary is what the snapshot reports, not an event).
  void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
  // Button 0 down and up at one place: a tap, seen in a single frame.
  void InjectClick(Vec2 position);

  // Turns the queued events into this frame's snapshot; once per frame, whoever asks first.
  void EnsureSnapshot();
  void OnPhase(FramePhase phase, float dt) override;

  // ---- this frame's snapshot (buttons 0..2; other indices answer false)
  // A press and a release inside one frame report down and up together that frame; the button
  // also counts as held in a frame where it went down.
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseScrollDelta() const { return scrollDelta_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order they began; an index out of range logs and answers a cancelled touch.
  Touch GetTouch(int index) const;
  const std::vector<PointerTransition>& primaryTransitions() const { return transitions_; }

 private:
  enum class EventKind { Button, Move, Scroll, Touch };
  struct RawEvent {
    EventKind kind;
    int id;  // button or finger
    bool down;
    TouchPhase phase;
    Vec2 value;
  };
  struct ButtonState {
    bool held = false, down = false, up = false;
  };
  struct TouchState {
    Touch touch;
    Vec2 previous;
    bool endPending = false;  // ended in the frame it began: reported the next frame
    TouchPhase endPhase = TouchPhase::Ended;
  };

  void ApplyButton(int button, bool down, Vec2 position, bool canceled);
  void ApplyTouch(const RawEvent& e);
  TouchState* FindTouch(int fingerId);

  Scene& scene_;
  std::vector<RawEvent> queue_;
  uint64_t snapshotFrame_ = 0;
  ButtonState buttons_[kMouseButtons];
  Vec2 mousePosition_;
  Vec2 scrollDelta_;
  std::vector<TouchState> touchStates_;
  std::vector<Touch> touches_;
  std::vector<PointerTransition> transitions_;
  int primaryFinger_ = -1;
  bool hasPrimaryFinger_ = false;
};

}  // namespace engine
