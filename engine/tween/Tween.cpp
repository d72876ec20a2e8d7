/*
 * Keeps a tween's clock and turns it into calls on the concrete tween. Advance spends frame time
 * on the delay first, has the start value captured once, then moves position_ and passes the eased
 * progress to Apply. The play controls mostly change flags and position for the next Advance,
 * though Restart and Complete also apply a value at once. Once killed, a tween ignores them.
 * TweenRef holds its tween weakly and forwards calls while it is alive.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Same slack as the timers: float frame lengths that add up to the duration reach its end.
constexpr double kSlack = 1e-5;
}  // namespace

Tween::Tween(Handle<Node> target, float duration)
    : target_(std::move(target)), bound_(target_.get() != nullptr), duration_(std::max(duration, 0.0f)) {}

void Tween::Attach(const Scene* scene) {
  scene_ = scene;
  MarkFresh();
}

void Tween::MarkFresh() {
  fresh_ = true;
  freshSince_ = scene_ ? scene_->time() : 0;
}

void Tween::SetDelay(float seconds) {
  delay_ = std::max(seconds, 0.0f);
  // After the tween has started, a new delay takes effect only at the next Restart.
  if (!started_) delayLeft_ = delay_;
}

bool Tween::IsComplete() const {
  return !killed_ && started_ && !backwards_ && position_ >= static_cast<double>(duration_);
}

void Tween::Play() {
  if (killed_) return;
  // Forwards, started_ is required too, so a tween of zero duration that has not run yet can still
  // be played.
  bool atEnd = backwards_ ? position_ <= 0 : (started_ && position_ >= static_cast<double>(duration_));
  if (atEnd) return;
  if (!playing_) {
    playing_ = true;
    MarkFresh();
  }
}

void Tween::PlayForward() {
  if (killed_) return;
  if (backwards_) {
    backwards_ = false;
    playing_ = false;  // the direction changed: time counts from now
  }
  Play();
}

void Tween::PlayBackwards() {
  if (killed_) return;
  if (!backwards_) {
    backwards_ = true;
    // Makes Play treat this as a new start. At position 0 there is nothing to rewind, so Play
    // returns early and the tween stays stopped.
    playing_ = false;
  }
  Play();
}

void Tween::Restart() {
  if (killed_) return;
  backwards_ = false;
  position_ = 0;
  delayLeft_ = delay_;
  // started_ stays true, so a restart reuses the start value captured the first time. A tween that
  // never ran has none to apply.
  if (started_) Apply(0);
  playing_ = true;
  MarkFresh();
}

void Tween::Kill() {
  killed_ = true;
  playing_ = false;
}

void Tween::Complete() {
  if (killed_ || IsComplete()) return;
  // Completing a tween that has not run yet still captures its start first, and may kill it if
  // that fails.
  if (!EnsureStarted()) return;
  delayLeft_ = 0;
  backwards_ = false;
  ReachEnd();
}

bool Tween::TargetGone() const {
  if (!bound_) return false;
  Node* n = target_.get();
  return !n || n->IsPendingDestroy();
}

bool Tween::EnsureStarted() {
  if (started_) return true;
  if (TargetGone() || !Capture()) {
    Kill();
    return false;
  }
  started_ = true;
  return true;
}

void Tween::ReachEnd() {
  position_ = static_cast<double>(duration_);
  // Cleared before the callback, so that playing_ being true afterwards shows that the callback
  // set the tween going again.
  playing_ = false;
  Apply(1);
  auto callback = onComplete_;  // the callback may replace itself or kill this tween
  if (callback) callback();
  // A callback that plays the tween again (backwards, or a restart) keeps it alive.
  if (autoKill_ && !playing_) Kill();
}

void Tween::Advance(float dt, double now) {
  if (killed_ || !playing_) return;
  double step = dt;
  if (fresh_) {
    // The first step counts only the time since the tween was set going. With dt = 0.1 and now =
    // 5.1, one set going at 5.0 gets the full 0.1, and one set going at 5.1 gets 0.
    step = std::clamp(now - freshSince_, 0.0, static_cast<double>(dt));
    fresh_ = false;
  }
  if (!backwards_ && delayLeft_ > 0) {
    if (step + kSlack < delayLeft_) {
      delayLeft_ -= step;
      return;
    }
    // Time beyond the delay goes to the motion: a step of 0.1 with 0.04 of delay left moves it by
    // 0.06. The max covers a step that ended the delay only through the slack.
    step = std::max(0.0, step - delayLeft_);
    delayLeft_ = 0;
  }
  if (!EnsureStarted()) return;
  double length = static_cast<double>(duration_);
  if (!backwards_) {
    position_ += step;
    if (position_ + kSlack >= length) {
      ReachEnd();
      return;
    }
  } else {
    position_ -= step;
    if (position_ <= kSlack) {
      // Arriving back at the start neither calls the callback nor kills the tween, so it can be
      // played forward again.
      position_ = 0;
      playing_ = false;
      Apply(0);
      return;
    }
  }
  // A duration of 0 does not get as far as this division, since either direction has already met
  // its end test above.
  Apply(EaseValue(ease_, static_cast<float>(position_ / length)));
}

// ---- TweenRef

std::shared_ptr<Tween> TweenRef::Lock() const {
  auto t = tween_.lock();
  // A tween that is no longer alive counts as gone even while something still owns it. The
  // returned shared pointer keeps it in existence during the forwarded call.
  return t && t->IsAlive() ? t : nullptr;
}

bool TweenRef::IsPlaying() const {
  auto t = Lock();
  return t && t->IsPlaying();
}

bool TweenRef::IsComplete() const {
  auto t = Lock();
  return t && t->IsComplete();
}

float TweenRef::Elapsed() const {
  auto t = Lock();
  return t ? t->Elapsed() : 0;
}

TweenRef& TweenRef::SetEase(Ease e) {
  if (auto t = Lock()) t->SetEase(e);
  return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
  if (auto t = Lock()) t->SetDelay(seconds);
  return *this;
}

TweenRef& TweenRef::SetAutoKill(bool on) {
  if (auto t = Lock()) t->SetAutoKill(on);
  return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
  if (auto t = Lock()) t->SetOnComplete(std::move(fn));
  return *this;
}

TweenRef& TweenRef::Pause() {
  if (auto t = Lock()) t->Pause();
  return *this;
}

TweenRef& TweenRef::Play() {
  if (auto t = Lock()) t->Play();
  return *this;
}

TweenRef& TweenRef::PlayForward() {
  if (auto t = Lock()) t->PlayForward();
  return *this;
}

TweenRef& TweenRef::PlayBackwards() {
  if (auto t = Lock()) t->PlayBackwards();
  return *this;
}

TweenRef& TweenRef::Restart() {
  if (auto t = Lock()) t->Restart();
  return *this;
}

void TweenRef::Kill() {
  if (auto t = Lock()) t->Kill();
}

void TweenRef::Complete() {
  if (auto t = Lock()) t->Complete();
}

}  // namespace engine
