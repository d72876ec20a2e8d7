#pragma once
// Delayed calls, repeating calls and step sequences on game time (Scene::time), run in the
// Timers phase of each frame. Owned by the scene: get it with scene.System<TimerSystem>().
// Everything may be bound to a node and then dies quietly with it.
//
// Timing rules (game seconds; T = scene.time() when the call is made, which during a frame is
// that frame's time and outside Step the time of the last frame):
// - Delay(node, d, fn) runs fn once, in the Timers phase of the first frame whose time reaches
//   T + d. Made during a frame before its Timers phase, d <= 0 runs in that same phase; made
//   later in the frame (or between frames) it runs in the next frame's Timers phase.
// - "Reaches" allows 10 microseconds of slack, so frame lengths such as 0.1f that add up to the
//   delay in decimal count as reaching it despite float rounding.
// - Calls due in the same phase run in order of due time, then in the order they were made.
//   Calls made while the phase runs are still run in it when they are already due. Due calls
//   run before the sequences take their turn.
// - A sequence runs its first steps in the Timers phase of the frame it was made in (same rule
//   as a delay). A wait counts from the moment its step became current: the sequence's creation
//   for the first step, else the frame on which the previous step finished. A wait of 0 goes on
//   in the same pass. WaitUntil tests its predicate once in every frame's pass, the first time
//   in the pass that reaches it; when it passes, the following steps run in that same pass.
// - Bound calls and sequences stop as soon as their node is marked for destruction (or
//   destroyed) and never run again; an action or predicate may destroy its own node safely.
//   They keep running while their node is merely inactive.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/StepSequence.h"

namespace engine {

class TimerSystem : public SceneSystem {
 public:
  using Action = std::function<void()>;

  explicit TimerSystem(Scene& scene);

  // owner may be nullptr: the call is then bound to nothing. Returns an id for Cancel.
  int Delay(Node* owner, float seconds, Action action);
  // Runs every interval seconds (the first time one interval from now), `times` times in all,
  // or until cancelled when times < 0. A long frame runs every interval it covers. Intervals
  // below one millisecond are raised to one millisecond.
  int Repeat(Node* owner, float interval, Action action, int times = -1);
  // A new, empty sequence; add steps through the returned handle.
  StepSequence Sequence(Node* owner);

  // Cancels a delayed call, a repeating call or a sequence; false when nothing was pending.
  bool Cancel(int id);
  // Cancels everything bound to owner; returns how many were cancelled.
  int CancelAll(Node* owner);
  bool IsPending(int id) const;
  size_t PendingCount() const;

  void OnPhase(FramePhase phase, float dt) override;
  void OnNodeDestroyed(Node& node) override;

  static constexpr double kTimeSlack = 1e-5;

 private:
  struct Call {
    Handle<Node> owner;
    bool bound = false;
    double due = 0;
    double interval = 0;  // 0: a one-off delay
    int timesLeft = 1;    // < 0: repeats forever
    Action action;
  };
  struct QueueEntry {
    double due;
    uint64_t order;
    int id;
  };

  int NewId();
  void Push(int id, double due);
  bool RunDueCalls(double now);
  bool AdvanceSequences(double now);
  void Advance(detail::SequenceData& seq, double now);
  static bool OwnerGone(const Handle<Node>& owner, bool bound);

  Scene& scene_;
  std::unordered_map<int, Call> calls_;
  std::vector<QueueEntry> queue_;                                 // min-heap on (due, order); cancelled ids are skipped
  std::vector<std::shared_ptr<detail::SequenceData>> sequences_;  // creation order
  uint64_t nextOrder_ = 0;
  uint64_t pass_ = 0;
  int nextId_ = 1;
};

}  // namespace engine
