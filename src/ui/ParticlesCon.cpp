/*
 * Plays a group of particle systems as one effect. OnUpdate watches them and calls StopParticle
 * once none is running, which hides the node and gives a named effect back to the pool.
 */
#include "ui/ParticlesCon.h"

#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "ui/PerfabManager.h"

// Sizes are multiplied in place, so a second call compounds: at s = 0.5 a start size of 2 becomes
// 1, then 0.5.
void ParticlesCon::Init(float s) {
  particleSystems.clear();
  std::vector<engine::ParticleSystem*> found;
  node()->GetComponentsInChildren<engine::ParticleSystem>(found, true);
  for (engine::ParticleSystem* ps : found) {
    ps->startSize *= s;
    particleSystems.push_back(ps->handle<engine::ParticleSystem>());
  }
  node()->SetLocalScale(node()->localScale() * s);
  node()->SetActive(false);
}

void ParticlesCon::SetPos(engine::Vec3 worldPos) { node()->SetPosition(worldPos); }

void ParticlesCon::PlayParticle() {
  node()->SetActive(true);
  // Leftovers are cleared from every system before any restarts, so the group begins together.
  for (auto& h : particleSystems)
    if (engine::ParticleSystem* ps = h.get(); ps && ps->IsPlaying())
      ps->Stop(false, engine::ParticleStopBehavior::StopEmittingAndClear);
  for (auto& h : particleSystems)
    if (engine::ParticleSystem* ps = h.get()) ps->Play(false);
}

void ParticlesCon::StopParticle() {
  for (auto& h : particleSystems)
    if (engine::ParticleSystem* ps = h.get(); ps && ps->IsPlaying()) ps->Stop(false);
  node()->SetActive(false);
  if (!GameUtils::IsEmpty(id))
    if (PerfabManager* pool = PerfabManager::Instance()) pool->RemoveParticle(this);
}

void ParticlesCon::OnUpdate(float /*dt*/) {
  for (auto& h : particleSystems)
    if (engine::ParticleSystem* ps = h.get(); ps && !ps->IsStopped()) return;
  StopParticle();
}
