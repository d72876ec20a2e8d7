/*
 * Small node-bound effects driven by a scene timer, the frame update and a particle callback. The
 * timer and the particle callback hold weak handles, since either may fire after its target is
 * gone.
 */
#include "ui/EffectHelpers.h"

#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/TimerSystem.h"

void DelayDestroy::OnStart() {
  engine::Scene* s = scene();
  if (!s) return;
  engine::Node* n = node();
  // Time is read once here, so changing it after the start has no effect.
  s->System<engine::TimerSystem>().Delay(n, Time, [s, h = n->handle()] {
    if (engine::Node* target = h.get()) s->Destroy(target);
  });
}

void BgkMove::OnCreate() {
  if (!imgIcon)
    if (auto* raw = node()->GetComponent<engine::RawImage>()) imgIcon = raw->handle<engine::RawImage>();
}

void BgkMove::OnUpdate(float dt) {
  // Both texture axes share this offset, hence the diagonal; at speed 0.1 it reaches -0.2 after
  // two seconds.
  offsetValue -= dt * offsetSpeed;
  if (engine::RawImage* raw = imgIcon.get()) raw->uvRect = {offsetValue, offsetValue, 1, 1};
}

void ParticleSystemUtill::OnStart() {
  auto* ps = node()->GetComponent<engine::ParticleSystem>();
  if (!ps) return;
  ps->onStopped = [h = handle<ParticleSystemUtill>()] {
    if (ParticleSystemUtill* self = h.get()) self->OnParticleSystemStopped();
  };
}

void ParticleSystemUtill::OnParticleSystemStopped() {
  engine::Log::Info("OnParticleSystemStopped  粒子停止" + node()->name());
}
