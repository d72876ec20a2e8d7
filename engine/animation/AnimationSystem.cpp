#include "engine/animation/AnimationSystem.h"

#include <algorithm>

namespace engine {

void AnimationSystem::Register(Animator& animator) { animators_.push_back(animator.handle<Animator>()); }

size_t AnimationSystem::AnimatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](auto& h) { return h.get(); }));
}

void AnimationSystem::OnPhase(FramePhase phase, float dt) {
  if (phase != FramePhase::Animation) return;
  double now = scene_.time();
  for (size_t i = 0; i < animators_.size(); ++i) {
    // Held strongly: a listener may destroy the animator's node on the spot.
    std::shared_ptr<Animator> a = animators_[i].weak().lock();
    if (!a || a->IsDestroyed() || !a->IsActiveAndEnabled() || a->node()->IsPendingDestroy()) continue;
    a->Advance(dt, now);
  }
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](auto& h) { return !h.get(); }),
                   animators_.end());
}

}  // namespace engine
