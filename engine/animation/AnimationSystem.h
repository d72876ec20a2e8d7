#pragma once
// Advances every enabled Animator of a scene, in the order they were first enabled, in the
// Animation phase of each frame; listeners hear the animators' events from there. Owned by the
// scene; animators register themselves, game code rarely needs it.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"

namespace engine {

class AnimationSystem : public SceneSystem {
 public:
  explicit AnimationSystem(Scene& scene) : scene_(scene) {}
  void Register(Animator& animator);
  size_t AnimatorCount() const;
  void OnPhase(FramePhase phase, float dt) override;

 private:
  Scene& scene_;
  std::vector<Handle<Animator>> animators_;
};

}  // namespace engine
