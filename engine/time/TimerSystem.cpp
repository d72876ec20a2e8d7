/*
 * Runs delayed calls, repeating calls and step sequences on scene time. Calls live in calls_ under
 * their id, while queue_ is a heap of due times that refer to them by id. Cancelling erases only
 * the call; RunDueCalls drops the leftover queue entry when it reaches the front. In the Timers
 * phase OnPhase alternates RunDueCalls and AdvanceSequences until neither has work, then removes
 * finished sequences. StepSequence handles append steps at the back while Advance consumes them
 * from the front.
 */
#include "engine/time/TimerSystem.h"

#include <algorithm>

namespace engine {

namespace {

// The standard heap functions keep the greatest element in front, so comparing by "later" puts the
// earliest due time there. Equal times fall back to creation order.
bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

}  // namespace

// ---- StepSequence

std::shared_ptr<detail::SequenceData> StepSequence::Live() const {
  auto d = data_.lock();
  // Cancelled data stays in the system's list until the next sweep in OnPhase, so a successful
  // lock alone does not mean the sequence is live.
  return d && !d->cancelled ? d : nullptr;
}

StepSequence& StepSequence::Wait(float seconds) {
  if (auto d = Live()) d->steps.push_back({detail::SequenceStep::Kind::Wait, seconds, nullptr, nullptr});
  return *this;
}

StepSequence& StepSequence::WaitUntil(std::function<bool()> predicate) {
  if (auto d = Live()) d->steps.push_back({detail::SequenceStep::Kind::WaitUntil, 0, std::move(predicate), nullptr});
  return *this;
}

StepSequence& StepSequence::Do(std::function<void()> action) {
  if (auto d = Live()) d->steps.push_back({detail::SequenceStep::Kind::Do, 0, nullptr, std::move(action)});
  return *this;
}

void StepSequence::Cancel() {
  if (auto d = Live()) {
    d->cancelled = true;
    d->steps.clear();
  }
}

bool StepSequence::IsRunning() const {
  auto d = Live();
  return d && !d->steps.empty();
}

// ---- TimerSystem

TimerSystem::TimerSystem(Scene& scene) : scene_(scene) {}

int TimerSystem::NewId() {
  int id = nextId_;
  // Wraps to 1, which keeps 0 free: Repeat returns 0 when there is nothing to run.
  nextId_ = nextId_ == INT32_MAX ? 1 : nextId_ + 1;
  return id;
}

void TimerSystem::Push(int id, double due) {
  queue_.push_back({due, nextOrder_++, id});
  std::push_heap(queue_.begin(), queue_.end(), [](auto& a, auto& b) { return Later(a, b); });
}

int TimerSystem::Delay(Node* owner, float seconds, Action action) {
  int id = NewId();
  Call c;
  c.owner = owner ? owner->handle() : Handle<Node>();
  // Recorded separately because an empty handle alone cannot tell a call made without an owner
  // from one whose node is gone.
  c.bound = owner != nullptr;
  c.due = scene_.time() + static_cast<double>(seconds);
  c.action = std::move(action);
  double due = c.due;
  calls_.emplace(id, std::move(c));
  Push(id, due);
  return id;
}

int TimerSystem::Repeat(Node* owner, float interval, Action action, int times) {
  if (times == 0) return 0;
  int id = NewId();
  Call c;
  c.owner = owner ? owner->handle() : Handle<Node>();
  c.bound = owner != nullptr;
  // The minimum also guarantees progress: with an interval of 0 the due time would never move past
  // now, and RunDueCalls would not finish.
  c.interval = std::max(static_cast<double>(interval), 1e-3);
  c.due = scene_.time() + c.interval;
  c.timesLeft = times;
  c.action = std::move(action);
  double due = c.due;
  calls_.emplace(id, std::move(c));
  Push(id, due);
  return id;
}

StepSequence TimerSystem::Sequence(Node* owner) {
  auto data = std::make_shared<detail::SequenceData>();
  data->id = NewId();
  data->owner = owner ? owner->handle() : Handle<Node>();
  data->bound = owner != nullptr;
  data->stepSince = scene_.time();
  sequences_.push_back(data);
  return StepSequence(data, data->id);
}

bool TimerSystem::Cancel(int id) {
  if (calls_.erase(id) > 0) return true;
  for (auto& s : sequences_) {
    if (s->id == id && !s->cancelled) {
      s->cancelled = true;
      s->steps.clear();
      return true;
    }
  }
  return false;
}

int TimerSystem::CancelAll(Node* owner) {
  if (!owner) return 0;
  int n = 0;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.bound && it->second.owner.get() == owner) {
      it = calls_.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  for (auto& s : sequences_) {
    if (!s->cancelled && s->bound && s->owner.get() == owner) {
      s->cancelled = true;
      s->steps.clear();
      ++n;
    }
  }
  return n;
}

bool TimerSystem::IsPending(int id) const {
  if (calls_.count(id)) return true;
  for (auto& s : sequences_)
    if (s->id == id) return !s->cancelled && !s->steps.empty();
  return false;
}

size_t TimerSystem::PendingCount() const {
  size_t n = calls_.size();
  for (auto& s : sequences_)
    if (!s->cancelled && !s->steps.empty()) ++n;
  return n;
}

void TimerSystem::OnNodeDestroyed(Node& node) { CancelAll(&node); }

bool TimerSystem::OwnerGone(const Handle<Node>& owner, bool bound) {
  if (!bound) return false;
  Node* n = owner.get();
  return !n || n->IsPendingDestroy();
}

void TimerSystem::OnPhase(FramePhase phase, float /*dt*/) {
  if (phase != FramePhase::Timers) return;
  // Sequences compare this number with lastPass, so each advances once per frame however often the
  // loop below goes round.
  ++pass_;
  double now = scene_.time();
  // Calls and sequences may start each other; keep going until nothing new is due this frame.
  bool progressed = true;
  while (progressed) {
    progressed = RunDueCalls(now);
    // AdvanceSequences stands left of the || so that it runs even when RunDueCalls has already
    // reported progress.
    progressed = AdvanceSequences(now) || progressed;
  }
  // A sequence that still has no steps at this point is dropped as well, and adding steps through
  // its handle then does nothing.
  sequences_.erase(
      std::remove_if(sequences_.begin(), sequences_.end(), [](auto& s) { return s->cancelled || s->steps.empty(); }),
      sequences_.end());
}

bool TimerSystem::RunDueCalls(double now) {
  bool ran = false;
  auto later = [](auto& a, auto& b) { return Later(a, b); };
  while (!queue_.empty() && queue_.front().due <= now + kTimeSlack) {
    std::pop_heap(queue_.begin(), queue_.end(), later);
    QueueEntry e = queue_.back();
    queue_.pop_back();
    auto it = calls_.find(e.id);
    // The due time was copied unchanged into the entry, so an exact comparison of doubles works
    // here.
    if (it == calls_.end() || it->second.due != e.due) continue;  // cancelled
    Call& c = it->second;
    if (OwnerGone(c.owner, c.bound)) {
      calls_.erase(it);
      continue;
    }
    Action action = c.action;  // the call may cancel itself while running
    // The call is counted down, then erased or queued again, before its action runs. The action
    // may cancel this call or add others, so neither `it` nor `c` is used afterwards.
    if (c.timesLeft > 0) --c.timesLeft;
    if (c.timesLeft == 0) {
      calls_.erase(it);
    } else {
      // Counts from the old due time, not from now, so the rhythm holds and long frames catch up.
      // With an interval of 0.5 and a call due at 1.0, a frame at 2.1 runs it for 1.0, 1.5 and 2.0
      // and leaves it due at 2.5.
      c.due += c.interval;
      Push(e.id, c.due);
    }
    ran = true;
    if (action) action();
  }
  return ran;
}

bool TimerSystem::AdvanceSequences(double now) {
  bool any = false;
  // Sequences made by a step join the list and get their turn in this same pass.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    // A copy of the shared pointer, since a step may create a sequence and make the vector
    // reallocate while this one is advancing.
    auto seq = sequences_[i];
    if (seq->lastPass == pass_ || seq->cancelled) continue;
    seq->lastPass = pass_;
    // Counts as progress even if the sequence merely waits. That costs one more round in OnPhase,
    // where lastPass stops it from counting again.
    any = true;
    Advance(*seq, now);
  }
  return any;
}

// Runs steps until one has to wait. A Wait of 1 that became current at 10 holds at 10.5 and passes
// in a frame at 11.02; the next step then counts from 11.02, not from 11. The owner is tested
// before each step because the previous one may have destroyed it.
void TimerSystem::Advance(detail::SequenceData& seq, double now) {
  using Kind = detail::SequenceStep::Kind;
  while (!seq.cancelled && !seq.steps.empty()) {
    if (OwnerGone(seq.owner, seq.bound)) {
      seq.cancelled = true;
      seq.steps.clear();
      return;
    }
    detail::SequenceStep& step = seq.steps.front();
    if (step.kind == Kind::Wait) {
      if (seq.stepSince + static_cast<double>(step.seconds) > now + kTimeSlack) return;
      seq.steps.pop_front();
    } else if (step.kind == Kind::WaitUntil) {
      auto predicate = step.predicate;  // copied: the predicate may add steps or cancel
      bool passed = !predicate || predicate();
      // A predicate that cancels the sequence has emptied the steps, so this test must come before
      // pop_front.
      if (seq.cancelled || !passed) return;
      seq.steps.pop_front();
    } else {
      // Taken out and popped before it runs: the action may cancel the sequence, and a pop
      // afterwards would then hit an empty deque.
      auto action = std::move(step.action);
      seq.steps.pop_front();
      seq.stepSince = now;
      if (action) action();
      continue;
    }
    seq.stepSince = now;
  }
}

}  // namespace engine
