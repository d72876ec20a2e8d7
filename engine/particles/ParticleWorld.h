#pragma once
// Advances every active ParticleSystem once per frame in the late phase, after the game's
// updates have moved the emitters, and lists them for the renderer. Owned by the scene
// (scene.System<ParticleWorld>()).
#include <functional>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MemberList.h"
#include "engine/scene/Scene.h"

namespace engine {

class ParticleSystem;

class ParticleWorld : public SceneSystem {
 public:
  explicit ParticleWorld(Scene& scene);
  ~ParticleWorld() override;

  void OnPhase(FramePhase phase, float dt) override;
  size_t SystemCount() const { return systems_.count(); }
  // Active systems in the order they were enabled (what the renderer draws).
  void ForEachSystem(const std::function<void(const ParticleSystem&)>& fn) const;

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

  MemberList<ParticleSystem, &ParticleSystem::slot_> systems_;
};

}  // namespace engine
