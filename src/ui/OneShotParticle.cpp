/*
 * Builds an effect from its template, places it by an object and leaves its removal to a scene
 * timer, so the caller has nothing to clean up.
 */
#include "ui/OneShotParticle.h"

#include "core/GameUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/TimerSystem.h"

engine::Node* OneShotParticle::Creat(const std::string& path, engine::Node* obj, engine::Node* parent) {
  if (GameUtils::IsEmpty(path) || !obj || !parent) return nullptr;
  engine::Scene* scene = parent->scene();
  if (!scene) return nullptr;
  engine::Node* effect = engine::Resources::Instantiate(path, parent);
  if (!effect) return nullptr;
  // The template's own position is an offset from the object (an impact a little above it).
  engine::Vec3 offset = effect->localPosition();
  effect->SetPosition(offset + obj->position());
  effect->SetRotation(engine::Quat{});
  effect->SetActive(true);
  float d = 0;
  if (auto* ps = effect->GetComponentInChildren<engine::ParticleSystem>(false)) d = ps->duration;
  // The timer holds a handle, not the pointer, because the effect may be destroyed earlier, for
  // instance with its parent. Without a particle system the delay is 0.
  scene->System<engine::TimerSystem>().Delay(effect, d, [scene, h = effect->handle()] {
    if (engine::Node* n = h.get()) scene->Destroy(n);
  });
  return effect;
}
