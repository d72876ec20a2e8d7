/*
 * Plays timed clips and calls listeners as the clip time crosses event times. Play resolves a name
 * and Start resets the playback fields; from then on Advance turns game time into clip time,
 * splits it at loop ends and hands each stretch to FireWindow. Listeners may play another state,
 * edit the table or destroy the node, so FireWindow's result tells Advance whether it may still
 * write the playback fields.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// A very short looping clip in a very long frame would otherwise fire its events thousands of
// times; past this many loops in one frame the rest are skipped.
constexpr int kMaxLoopsPerFrame = 1000;
const std::string kNoState;
}  // namespace

// Reuses a state of the same name, changing its length and loop but keeping its speed and events.
// The returned reference lasts only until states next grows.
AnimationState& Animator::AddState(std::string name, float length, bool loop) {
  int i = Find(name);
  if (i < 0) {
    states.push_back({});
    i = static_cast<int>(states.size()) - 1;
  }
  AnimationState& st = states[static_cast<size_t>(i)];
  st.name = std::move(name);
  st.length = length;
  st.loop = loop;
  return st;
}

bool Animator::AddEvent(const std::string& state, float at, std::string function, std::string argument) {
  int i = Find(state);
  if (i < 0) return false;
  states[static_cast<size_t>(i)].events.push_back({at, std::move(function), std::move(argument)});
  return true;
}

int Animator::Find(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::HasState(const std::string& name) const { return Find(name) >= 0; }

const std::string& Animator::currentState() const {
  return current_ >= 0 && static_cast<size_t>(current_) < states.size() ? states[static_cast<size_t>(current_)].name
                                                                        : kNoState;
}

bool Animator::Play(const std::string& state, bool restartIfPlaying) {
  int i = Find(state);
  if (i < 0) {
    Log::Error("Animator: no state '" + state + "' on '" + (node() ? node()->PathFromRoot() : std::string("?")) + "'");
    return false;
  }
  if (i == current_ && !restartIfPlaying && !finished_) return true;
  Start(i);
  return true;
}

bool Animator::Play() {
  if (!entryState.empty()) return Play(entryState, true);
  if (states.empty()) return false;
  Start(0);
  return true;
}

void Animator::Start(int index) {
  current_ = index;
  time_ = 0;
  loops_ = 0;
  finished_ = false;
  atLoopStart_ = true;
  fresh_ = true;
  playedAt_ = scene() ? scene()->time() : 0;
  ++generation_;
}

float Animator::NormalizedTime() const {
  if (current_ < 0) return 0;
  double length = static_cast<double>(states[static_cast<size_t>(current_)].length);
  if (length <= 0) return finished_ ? 1.0f : 0.0f;
  // Length 0.8 with two loops done and 0.4 into the third gives (1.6 + 0.4) / 0.8 = 2.5.
  return static_cast<float>((loops_ * length + time_) / length);
}

float Animator::Phase() const {
  if (current_ < 0) return 0;
  double length = static_cast<double>(states[static_cast<size_t>(current_)].length);
  if (length <= 0) return finished_ ? 1.0f : 0.0f;
  return static_cast<float>(std::clamp(time_ / length, 0.0, 1.0));
}

int Animator::AddEventListener(ListenerOwner owner, Listener fn) {
  if (!fn) return 0;
  int id = nextListener_++;
  listeners_.push_back({id, std::move(owner), std::move(fn)});
  return id;
}

void Animator::RemoveEventListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.id == id; }),
                   listeners_.end());
}

void Animator::OnEnable() {
  // registered_ is never reset, so enabling again does not add a second handle, which would
  // advance the clip twice per frame.
  if (registered_ || !scene()) return;
  registered_ = true;
  scene()->System<AnimationSystem>().Register(*this);
}

bool Animator::FireWindow(size_t index, double from, double to, bool includeFrom) {
  if (index >= states.size()) return false;  // a listener emptied the state table
  const AnimationState& st = states[index];
  double length = std::max(0.0, static_cast<double>(st.length));
  // Holds copies, since a listener may change the states the events came from.
  std::vector<AnimationEvent> due;
  for (auto& e : st.events) {
    double t = std::clamp(static_cast<double>(e.time), 0.0, length);
    // The start counts only with includeFrom. An event at 0.4 that fired in the window ending at
    // 0.4 is therefore not fired again by the window that starts there.
    if ((includeFrom ? t >= from : t > from) && t <= to)
      due.push_back({e.function, e.argument, st.name, static_cast<float>(t)});
  }
  if (due.empty()) return true;
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.time < b.time; });
  // Held while the listeners run: one may destroy this animator's node on the spot.
  std::shared_ptr<Component> keep = shared_from_this();
  unsigned generation = generation_;
  for (auto& ev : due) {
    time_ = static_cast<double>(ev.time);  // listeners see the clip where the event sits
    // Listeners whose owner is gone drop out; the rest may add or remove listeners as they run.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](auto& l) { return l.owner.bound() && !l.owner.Alive(); }),
                     listeners_.end());
    // Loops over a copy because a listener may change listeners_. The check by id skips slots
    // removed meanwhile, and slots added now wait for the next event.
    auto listeners = listeners_;
    for (auto& slot : listeners) {
      bool stillThere =
          std::any_of(listeners_.begin(), listeners_.end(), [id = slot.id](auto& l) { return l.id == id; });
      if (stillThere && (!slot.owner.bound() || slot.owner.Alive())) slot.fn(ev);
      if (generation != generation_ || IsDestroyed()) return false;
    }
  }
  return true;
}

void Animator::Advance(float dt, double now) {
  if (current_ < 0 && !entryState.empty() && Find(entryState) >= 0) Start(Find(entryState));
  if (current_ < 0 || static_cast<size_t>(current_) >= states.size() || finished_) return;
  double step = dt;
  if (fresh_) {
    // Played at scene time 2.0 and first advanced at 2.0, the clip moves by 0; first advanced at
    // 2.1 with dt 0.1, it moves by 0.1.
    step = std::clamp(now - playedAt_, 0.0, static_cast<double>(dt));
    fresh_ = false;
  }
  // Read once: listeners may change the state table or play another state while events fire.
  size_t index = static_cast<size_t>(current_);
  const AnimationState& st = states[index];
  double rate = std::max(0.0f, speed) * std::max(0.0f, st.speed);
  double remaining = step * rate;
  double length = static_cast<double>(st.length);
  bool loop = st.loop;
  if (length <= 0) {
    // An instant clip finishes here even when it is marked as looping or its rate is 0.
    if (FireWindow(index, 0, 0, true)) finished_ = true;
    return;
  }
  // A clip with rate 0 still goes on while the events at its start are due.
  if (remaining <= 0 && !atLoopStart_) return;
  int loopsThisFrame = 0;
  // With length 1, time 0.75 and 2.5 remaining, a looping clip fires 0.75 to 1, then two whole
  // loops, and stops at 0.25 with loops_ up by 3. Landing exactly on the length also wraps, so
  // events at 0 fire in the same frame.
  while (true) {
    double target = time_ + remaining;
    if (!loop || target < length) {
      double end = std::min(target, length);
      if (!FireWindow(index, time_, end, atLoopStart_)) return;
      atLoopStart_ = false;
      time_ = end;
      if (!loop && end >= length) finished_ = true;
      return;
    }
    if (!FireWindow(index, time_, length, atLoopStart_)) return;
    remaining = target - length;
    time_ = 0;
    ++loops_;
    atLoopStart_ = true;
    // fmod leaves less than one length, so the next pass ends the loop. The skipped loops are not
    // added to loops_.
    if (++loopsThisFrame >= kMaxLoopsPerFrame) remaining = std::fmod(remaining, length);
  }
}

}  // namespace engine
