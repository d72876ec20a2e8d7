#pragma once
// One running animation of a value from its start to a target over a duration. Owned by the
// TweenSystem; game code holds a TweenRef, which does nothing once the tween is gone.
//
// Playback rules (game seconds, advanced in the Tweens phase of each frame):
// - A tween plays forwards as soon as it is made. It advances by the game time that passes after
//   it was made (or played, restarted, reversed), so one made during a frame's updates stands at
//   its start in that frame and has advanced by the next frame's dt one frame later.
// - The delay runs once, before the first start (and again after Restart). Start values are
//   read when the tween first starts running, after its delay, and kept for its whole life.
// - Reaching the end forwards sets the exact target and runs the completion callback once; a
//   tween with auto-kill (the default) is then removed, otherwise it stays, stopped at its end,
//   and may be played backwards and forwards again (each arrival at the end calls back again).
// - Playing backwards runs the same curve in reverse down to the captured start; arriving there
//   stops the tween without calling back.
// - A tween bound to a node dies with it, without calling back, as soon as the node is marked
//   for destruction.
#include <functional>
#include <memory>

#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;
class Scene;

class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  void SetEase(Ease e) { ease_ = e; }
  void SetDelay(float seconds);
  void SetAutoKill(bool on) { autoKill_ = on; }
  void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

  void Pause() { playing_ = false; }
  // Resumes in the current direction; does nothing when already at that direction's end.
  void Play();
  void PlayForward();
  void PlayBackwards();
  // Back to the start values at once, then plays forwards again (with the delay).
  void Restart();
  // Removes the tween without calling back.
  void Kill();
  // Jumps to the end values and calls back (unless already complete), then auto-kills.
  void Complete();

  bool IsAlive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_; }
  bool IsComplete() const;
  bool IsBackwards() const { return backwards_; }
  float duration() const { return duration_; }
  // Seconds into the curve (0 at the start, duration at the end).
  float Elapsed() const { return static_cast<float>(position_); }

 protected:
  // target may be empty for tweens bound to nothing.
  Tween(Handle<Node> target, float duration);
  Node* target() const { return target_.get(); }
  // Reads the start values; false when the target cannot be tweened (the tween is then killed).
  virtual bool Capture() = 0;
  // Sets the value for eased progress e (exactly 0 at the start, exactly 1 at the end).
  virtual void Apply(float e) = 0;

 private:
  friend class TweenSystem;
  void Attach(const Scene* scene);
  void Advance(float dt, double now);
  bool TargetGone() const;
  bool EnsureStarted();
  void ReachEnd();
  void MarkFresh();

  Handle<Node> target_;
  bool bound_ = false;
  const Scene* scene_ = nullptr;
  float duration_ = 0;
  float delay_ = 0;
  double delayLeft_ = 0;
  double position_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool autoKill_ = true;
  std::function<void()> onComplete_;
  bool playing_ = true;
  bool backwards_ = false;
  bool started_ = false;
  bool killed_ = false;
  bool fresh_ = true;  // the next advance counts only the time since freshSince_
  double freshSince_ = 0;
};

// A weak reference to a tween. Every call is safe and does nothing once the tween has been
// killed, has finished with auto-kill, or its target node is gone.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}

  bool IsValid() const { return Lock() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed() const;

  TweenRef& SetEase(Ease e);
  TweenRef& SetDelay(float seconds);
  TweenRef& SetAutoKill(bool on);
  TweenRef& OnComplete(std::function<void()> fn);
  TweenRef& Pause();
  TweenRef& Play();
  TweenRef& PlayForward();
  TweenRef& PlayBackwards();
  TweenRef& Restart();
  void Kill();
  void Complete();
  void Reset() { tween_.reset(); }

 private:
  std::shared_ptr<Tween> Lock() const;  // null once the tween is dead
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
