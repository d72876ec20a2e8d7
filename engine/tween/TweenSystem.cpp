/*
 * Each factory method checks its arguments, builds a tween around a node handle and hands it to
 * Add, which attaches the scene and appends it to tweens_. That list holds the shared pointer
 * while the caller gets a weak TweenRef. Killing a tween leaves its entry in place; OnPhase passes
 * over dead entries and drops them once its walk is done.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {

TweenSystem::TweenSystem(Scene& scene) : scene_(scene) {}

// True tells the caller to give up and return an empty TweenRef; a node already marked destroyed
// is turned away just like a null one.
bool TweenSystem::Refuse(Node* node, const char* what) const {
  if (node && !node->IsDestroyed()) return false;
  Log::Error(std::string("Tween ") + what + ": no target node");
  return true;
}

TweenRef TweenSystem::Add(std::shared_ptr<Tween> tween) {
  tween->Attach(&scene_);
  tweens_.push_back(tween);
  return TweenRef(tween);
}

TweenRef TweenSystem::Move(Node* node, Vec3 worldTarget, float duration) {
  if (Refuse(node, "Move")) return {};
  return Add(std::make_shared<Vec3Tween>(node->handle(), Vec3Tween::Property::Position, worldTarget, duration));
}

TweenRef TweenSystem::LocalMove(Node* node, Vec3 localTarget, float duration) {
  if (Refuse(node, "LocalMove")) return {};
  return Add(std::make_shared<Vec3Tween>(node->handle(), Vec3Tween::Property::LocalPosition, localTarget, duration));
}

TweenRef TweenSystem::Rotate(Node* node, Vec3 worldEulerTarget, float duration) {
  if (Refuse(node, "Rotate")) return {};
  // The bool chooses the space of the angles: false for world here, true for local in LocalRotate.
  return Add(std::make_shared<RotationTween>(node->handle(), false, worldEulerTarget, duration));
}

TweenRef TweenSystem::LocalRotate(Node* node, Vec3 localEulerTarget, float duration) {
  if (Refuse(node, "LocalRotate")) return {};
  return Add(std::make_shared<RotationTween>(node->handle(), true, localEulerTarget, duration));
}

TweenRef TweenSystem::Scale(Node* node, Vec3 localScaleTarget, float duration) {
  if (Refuse(node, "Scale")) return {};
  return Add(std::make_shared<Vec3Tween>(node->handle(), Vec3Tween::Property::LocalScale, localScaleTarget, duration));
}

TweenRef TweenSystem::ScaleAxis(Node* node, Axis axis, float target, float duration) {
  if (Refuse(node, "ScaleAxis")) return {};
  return Add(std::make_shared<ScaleAxisTween>(node->handle(), axis, target, duration));
}

TweenRef TweenSystem::Fade(Node* node, float alphaTarget, float duration) {
  if (Refuse(node, "Fade")) return {};
  return Add(std::make_shared<FadeTween>(node->handle(), alphaTarget, duration));
}

TweenRef TweenSystem::ShakePosition(Node* node, float duration, const ShakeSettings& settings) {
  if (Refuse(node, "ShakePosition")) return {};
  return Add(std::make_shared<ShakeTween>(node->handle(), duration, settings, random_));
}

TweenRef TweenSystem::Float(std::function<float()> getter, std::function<void(float)> setter, float target,
                            float duration, Node* owner) {
  if (!getter || !setter) {
    Log::Error("Tween Float: needs both a getter and a setter");
    return {};
  }
  // A null owner is allowed and gives an empty handle, so Refuse is asked only about an owner that
  // was passed in.
  if (owner && Refuse(owner, "Float")) return {};
  return Add(std::make_shared<FloatTween>(owner ? owner->handle() : Handle<Node>(), std::move(getter),
                                          std::move(setter), target, duration));
}

// Leaves the entries in tweens_, so a completion callback can call this while OnPhase is walking
// the list. Tweens already dead are not counted.
int TweenSystem::KillTweensOf(Node* node) {
  if (!node) return 0;
  int n = 0;
  for (auto& t : tweens_) {
    if (t->IsAlive() && t->bound_ && t->target_.get() == node) {
      t->Kill();
      ++n;
    }
  }
  return n;
}

size_t TweenSystem::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->IsAlive(); }));
}

void TweenSystem::OnNodeDestroyed(Node& node) { KillTweensOf(&node); }

void TweenSystem::OnPhase(FramePhase phase, float dt) {
  if (phase != FramePhase::Tweens) return;
  double now = scene_.time();
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // Copying the shared_ptr matters: a reference into the vector would dangle if push_back moved
    // its storage during Advance.
    auto t = tweens_[i];  // callbacks may add tweens and grow the list
    if (!t->IsAlive()) continue;
    if (t->TargetGone()) {
      t->Kill();
      continue;
    }
    t->Advance(dt, now);
  }
  // Erasing waits until the walk is over, since removing an entry mid-loop would shift the next
  // one into its index and skip it. Survivors keep their order: A, dead B, C becomes A, C.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->IsAlive(); }), tweens_.end());
}

}  // namespace engine
