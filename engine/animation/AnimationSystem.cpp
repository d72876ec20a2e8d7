/*
 * Keeps handles to the animators that registered and moves the active ones on in the Animation
 * phase, dropping handles whose animator is gone.
 */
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
  bool gone = false;
  // Indexed because Advance runs listeners that may enable another animator, and Register then
  // grows the vector, which can invalidate iterators. The size is read again on each pass, so the
  // newcomer is visited in this same phase.
  for (size_t i = 0; i < animators_.size(); ++i) {
    // The animator holds itself while its listeners run (they may destroy its node on the spot).
    Animator* a = animators_[i].get();
    if (!a) {
      gone = true;
      continue;
    }
    if (!a->IsActiveAndEnabled() || a->node()->IsPendingDestroy()) continue;
    a->Advance(dt, now);
    gone = gone || !animators_[i].get();
  }
  if (gone)
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](auto& h) { return !h.get(); }),
                     animators_.end());
}

}  // namespace engine
