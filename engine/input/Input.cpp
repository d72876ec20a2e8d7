/*
 * Queues raw pointer events and turns them once per frame into state that game code polls. The
 * Inject calls only append to queue_. EnsureSnapshot clears last frame's edges, ages the tracked
 * touches, replays the queue in order through ApplyButton and ApplyTouch, and copies the touches
 * out to touches_. The primary finger also goes through ApplyButton as button 0, so mouse and
 * touch share one button state and one list of transitions.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {

void Input::InjectMouseButton(int button, bool down, Vec2 position) {
  queue_.push_back({EventKind::Button, button, down, TouchPhase::Stationary, position});
}

void Input::InjectMouseMove(Vec2 position) {
  queue_.push_back({EventKind::Move, 0, false, TouchPhase::Stationary, position});
}

void Input::InjectScroll(Vec2 delta) { queue_.push_back({EventKind::Scroll, 0, false, TouchPhase::Stationary, delta}); }

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  // Must not get through: ApplyTouch takes whatever is neither Began nor Moved as the end of the
  // touch.
  if (phase == TouchPhase::Stationary) return;
  queue_.push_back({EventKind::Touch, fingerId, false, phase, position});
}

void Input::InjectClick(Vec2 position) {
  InjectMouseButton(0, true, position);
  InjectMouseButton(0, false, position);
}

void Input::OnPhase(FramePhase phase, float) {
  if (phase == FramePhase::Input) EnsureSnapshot();
}

void Input::EnsureSnapshot() {
  if (snapshotFrame_ == scene_.frameCount()) return;
  // Marked before the work, so later calls in this frame return at once and events injected after
  // the snapshot wait for the next one.
  snapshotFrame_ = scene_.frameCount();

  // Only the edges are cleared; held carries over until a release arrives.
  for (auto& b : buttons_) b.down = b.up = false;
  scrollDelta_ = {};
  transitions_.clear();

  // Touches reported as over last frame leave; the rest start out stationary.
  touchStates_.erase(std::remove_if(touchStates_.begin(), touchStates_.end(),
                                    [](const TouchState& t) {
                                      return !t.endPending && (t.touch.phase == TouchPhase::Ended ||
                                                               t.touch.phase == TouchPhase::Canceled);
                                    }),
                     touchStates_.end());
  for (auto& t : touchStates_) {
    // Taken before the events are replayed, so the delta covers all moves of the frame: from x 8
    // to 10 and then 15 gives 7.
    t.previous = t.touch.position;
    if (t.endPending) {
      t.endPending = false;
      t.touch.phase = t.endPhase;
    } else {
      t.touch.phase = TouchPhase::Stationary;
    }
  }

  auto events = std::move(queue_);
  queue_.clear();
  for (const RawEvent& e : events) {
    switch (e.kind) {
      case EventKind::Button:
        ApplyButton(e.id, e.down, e.value, false);
        break;
      case EventKind::Move:
        mousePosition_ = e.value;
        break;
      case EventKind::Scroll:
        // Scroll steps within a frame add up, whereas of several moves only the last position
        // stays.
        scrollDelta_ = scrollDelta_ + e.value;
        break;
      case EventKind::Touch:
        ApplyTouch(e);
        break;
    }
  }

  touches_.clear();
  for (auto& t : touchStates_) {
    t.touch.deltaPosition = t.touch.phase == TouchPhase::Began ? Vec2{} : t.touch.position - t.previous;
    touches_.push_back(t.touch);
  }
}

void Input::ApplyButton(int button, bool down, Vec2 position, bool canceled) {
  // The pointer moves even when the button is out of range or its state does not change.
  mousePosition_ = position;
  if (button < 0 || button >= kMouseButtons) return;
  ButtonState& b = buttons_[button];
  if (down == b.held) return;  // a repeated down or a stray up changes nothing
  b.held = down;
  (down ? b.down : b.up) = true;
  // The down and up flags cannot tell which came first; this list keeps the order, and a click
  // leaves two entries.
  if (button == 0) transitions_.push_back({down, position, canceled});
}

Input::TouchState* Input::FindTouch(int fingerId) {
  for (auto& t : touchStates_)
    if (t.touch.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::ApplyTouch(const RawEvent& e) {
  TouchState* t = FindTouch(e.id);
  bool over = t && (t->endPending || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled);
  bool primary = hasPrimaryFinger_ && primaryFinger_ == e.id;
  if (e.phase == TouchPhase::Began) {
    if (t && !over) {
      // A second "began" for a finger we already track: take it as a move.
      t->touch.position = e.value;
      if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
      if (primary) mousePosition_ = e.value;
      return;
    }
    // This finger's earlier touch has ended but is still listed. Replacing it keeps one entry per
    // finger id, and adding the new one at the back keeps the order of beginning. The erase makes
    // t invalid.
    if (t) touchStates_.erase(touchStates_.begin() + (t - touchStates_.data()));
    TouchState fresh;
    fresh.touch = {e.id, TouchPhase::Began, e.value, {}};
    fresh.previous = e.value;
    touchStates_.push_back(fresh);
    // Fingers already down are not promoted when the primary one lifts; the next finger to begin
    // takes the role.
    if (!hasPrimaryFinger_) {
      hasPrimaryFinger_ = true;
      primaryFinger_ = e.id;
      ApplyButton(0, true, e.value, false);
    }
    return;
  }
  if (!t || over) return;  // events of a finger we never saw begin, or after its end
  t->touch.position = e.value;
  if (e.phase == TouchPhase::Moved) {
    if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
    if (primary) mousePosition_ = e.value;
    return;
  }
  // Ended or Canceled.
  if (t->touch.phase == TouchPhase::Began) {
    // A touch reports one phase per frame, so the end has to wait: begun and lifted in frame 10,
    // it reads Began in 10 and Ended in 11, and is gone in 12.
    t->endPending = true;
    t->endPhase = e.phase;
  } else {
    t->touch.phase = e.phase;
  }
  if (primary) {
    // The button is released at once, even when the touch's own end is held back, so a quick tap
    // shows button 0 down and up in the same frame.
    hasPrimaryFinger_ = false;
    ApplyButton(0, false, e.value, e.phase == TouchPhase::Canceled);
  }
}

bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && buttons_[button].down;
}

bool Input::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && (buttons_[button].held || buttons_[button].down);
}

bool Input::GetMouseButtonUp(int button) const { return button >= 0 && button < kMouseButtons && buttons_[button].up; }

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (touchCount is " +
               std::to_string(touchCount()) + ")");
    return {};
  }
  return touches_[static_cast<size_t>(index)];
}

}  // namespace engine
