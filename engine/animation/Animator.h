#pragma once
// An animation player on a node: named states, each a clip of a given length that loops or holds
// its last frame, with events at times within the clip. Owned by its node like any component;
// the AnimationSystem advances it on game time in the Animation phase of each frame.
//
// Timing rules (game seconds):
// - Play(state) during a frame's updates puts the clip at time 0 in that frame; it advances by the
//   game time that passes after the call, so a clip of length L played on frame k reaches its end
//   on the first frame whose time is L after frame k's time.
// - An event fires in the Animation phase of the frame in which the clip time reaches its time:
//   events at 0 in the frame the state starts (or loops), an event at the clip length when the
//   clip ends. Every event crossed in a frame fires, in time order, once per loop crossed.
// - A non-looping clip holds its last frame afterwards and fires nothing more until played again.
// - The animator plays whatever the game does with its own pause flags; only Scene time, the
//   animator's speed, disabling it and deactivating its node stop it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Signal.h"

namespace engine {

// A call the clip asks for at a time: "at 0.4 s call DoAttack", "at the end call
// AnimationComplete with 'attack'".
struct AnimationEventSpec {
  float time = 0;  // seconds into the clip; clamped to the clip's length
  std::string function;
  std::string argument;
};

struct AnimationState {
  std::string name;
  float length = 1;  // seconds; 0 makes an instant clip whose events all fire at once
  bool loop = false;
  float speed = 1;  // multiplies the animator's speed
  std::vector<AnimationEventSpec> events;
};

// What listeners receive when an event fires.
struct AnimationEvent {
  std::string function;
  std::string argument;
  std::string state;
  float time = 0;
};

class Animator final : public Component {
 public:
  // ---- settings (plain fields, so templates can fill them)
  std::vector<AnimationState> states;
  std::string entryState;  // played when the animator first runs, if set and nothing was played
  float speed = 1;         // 0 freezes the clip; negative counts as 0

  AnimationState& AddState(std::string name, float length, bool loop = false);
  // false when the state does not exist.
  bool AddEvent(const std::string& state, float time, std::string function, std::string argument = {});
  bool HasState(const std::string& name) const;

  // Starts the state from its beginning. Asking for the state that is already running carries
  // on unless restartIfPlaying; a non-looping state that has reached its end always starts again.
  // An unknown state logs an error and changes nothing (returns false).
  bool Play(const std::string& state, bool restartIfPlaying = false);
  // Plays the entry state (or the first state when none is set).
  bool Play();

  // ---- what is playing
  const std::string& currentState() const;
  bool IsInState(const std::string& name) const { return current_ >= 0 && currentState() == name; }
  // Seconds into the current loop of the clip.
  float time() const { return static_cast<float>(time_); }
  // Clip time over length: counts up through the loops (1.5 is half-way through the second).
  float NormalizedTime() const;
  // Position within the current loop, 0..1 (1 once a non-looping clip has ended): the pose
  // the renderer shows.
  float Phase() const;
  bool IsFinished() const { return finished_; }

  using Listener = std::function<void(const AnimationEvent&)>;
  // A listener bound to an owner stops once the owner is destroyed (it may capture the owner).
  int AddEventListener(ListenerOwner owner, Listener fn);
  int AddEventListener(Listener fn) { return AddEventListener(ListenerOwner{}, std::move(fn)); }
  void RemoveEventListener(int id);

  std::string TypeName() const override { return "Animator"; }

 protected:
  void OnEnable() override;

 private:
  friend class AnimationSystem;
  int Find(const std::string& name) const;
  void Start(int index);
  // Moves the clip on by dt seconds of game time (now: the scene time of this frame).
  void Advance(float dt, double now);
  // Fires the events in the window; false when a listener changed what plays (or killed it).
  bool FireWindow(size_t index, double from, double to, bool includeFrom);

  int current_ = -1;
  double time_ = 0;  // within the current loop
  int loops_ = 0;
  bool finished_ = false;
  bool atLoopStart_ = false;  // events at time_ itself have not fired yet
  bool fresh_ = false;
  double playedAt_ = 0;
  unsigned generation_ = 0;  // bumped by every Start, so a dispatch can tell it was overtaken
  bool registered_ = false;
  struct ListenerSlot {
    int id;
    ListenerOwner owner;
    Listener fn;
  };
  std::vector<ListenerSlot> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
