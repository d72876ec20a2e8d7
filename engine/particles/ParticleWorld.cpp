#include "engine/particles/ParticleWorld.h"

#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleWorld::ParticleWorld(Scene& /*scene*/) {}

ParticleWorld::~ParticleWorld() {
  for (ParticleSystem* s : systems_)
    if (s) s->world_ = nullptr;
}

void ParticleWorld::Add(ParticleSystem& system) {
  if (system.world_ == this) return;
  system.world_ = this;
  system.slot_ = systems_.size();
  systems_.push_back(&system);
}

void ParticleWorld::Remove(ParticleSystem& system) {
  if (system.world_ != this) return;
  if (system.slot_ < systems_.size() && systems_[system.slot_] == &system) {
    systems_[system.slot_] = nullptr;
    ++holes_;
  }
  system.world_ = nullptr;
}

void ParticleWorld::Compact() {
  if (holes_ == 0) return;
  size_t w = 0;
  for (ParticleSystem* s : systems_) {
    if (!s) continue;
    s->slot_ = w;
    systems_[w++] = s;
  }
  systems_.resize(w);
  holes_ = 0;
}

void ParticleWorld::OnPhase(FramePhase phase, float dt) {
  if (phase != FramePhase::Late) return;
  Compact();
  // A stop callback may show, hide or create effects: systems enabled meanwhile start next
  // frame, removed ones leave a null behind.
  size_t n = systems_.size();
  for (size_t i = 0; i < n; ++i)
    if (ParticleSystem* s = systems_[i]) s->Simulate(dt);
}

void ParticleWorld::ForEachSystem(const std::function<void(const ParticleSystem&)>& fn) const {
  for (const ParticleSystem* s : systems_)
    if (s) fn(*s);
}

}  // namespace engine
