#pragma once
// A chain of steps bound to a node: "wait N seconds", "wait until a test passes" and "do this".
// The TimerSystem owns the steps; a StepSequence is only a handle to add steps or cancel, and
// does nothing once the sequence has finished, was cancelled or its node is gone.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/scene/Handle.h"

namespace engine {

class Node;
class TimerSystem;

namespace detail {

struct SequenceStep {
  enum class Kind { Wait, WaitUntil, Do };
  Kind kind = Kind::Do;
  float seconds = 0;
  std::function<bool()> predicate;
  std::function<void()> action;
};

struct SequenceData {
  int id = 0;
  Handle<Node> owner;
  bool bound = false;  // false: lives until its steps are done or it is cancelled
  bool cancelled = false;
  std::deque<SequenceStep> steps;
  double stepSince = 0;  // game time at which the front step became current
  uint64_t lastPass = 0;
};

}  // namespace detail

class StepSequence {
 public:
  StepSequence() = default;

  // Each adds a step at the end and returns this handle for chaining.
  StepSequence& Wait(float seconds);
  StepSequence& WaitUntil(std::function<bool()> predicate);
  StepSequence& Do(std::function<void()> action);

  void Cancel();
  // True while steps remain and the sequence has not been cancelled.
  bool IsRunning() const;
  int id() const { return id_; }

 private:
  friend class TimerSystem;
  StepSequence(std::weak_ptr<detail::SequenceData> data, int id) : data_(std::move(data)), id_(id) {}
  std::shared_ptr<detail::SequenceData> Live() const;

  std::weak_ptr<detail::SequenceData> data_;
  int id_ = 0;
};

}  // namespace engine
