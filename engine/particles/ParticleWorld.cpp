#include "engine/particles/ParticleWorld.h"

#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleWorld::ParticleWorld(Scene& /*scene*/) {}

ParticleWorld::~ParticleWorld() {
  for (ParticleSystem* s : systems_.entries())
    if (s) s->world_ = nullptr;
}

void ParticleWorld::Add(ParticleSystem& system) {
  if (system.world_ == this) return;
  system.world_ = this;
  systems_.Add(system);
}

void ParticleWorld::Remove(ParticleSystem& system) {
  if (system.world_ != this) return;
  systems_.Remove(system);
  system.world_ = nullptr;
}

void ParticleWorld::OnPhase(FramePhase phase, float dt) {
  if (phase != FramePhase::Late) return;
  systems_.Compact();
  // A stop callback may show, hide or create effects: systems enabled meanwhile start next
  // frame, removed ones leave a null behind.
  size_t n = systems_.entries().size();
  for (size_t i = 0; i < n; ++i)
    if (ParticleSystem* s = systems_.entries()[i]) s->Simulate(dt);
}

void ParticleWorld::ForEachSystem(const std::function<void(const ParticleSystem&)>& fn) const {
  for (const ParticleSystem* s : systems_.entries())
    if (s) fn(*s);
}

}  // namespace engine
