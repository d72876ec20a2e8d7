/*
 * Gathers the per-module registration calls and the per-scene system setup behind two functions.
 * Each is a fixed, unconditional sequence, so callers need not know the modules behind it.
 */
#include "engine/EngineSetup.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavWorld.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/EngineComponents.h"
#include "engine/scene/Scene.h"
#include "engine/time/TimerSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void RegisterAllEngineComponents(ComponentRegistry& registry) {
  RegisterEngineComponents(registry);
  RegisterAnimationComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterNavComponents(registry);
  RegisterParticleComponents(registry);
}

// Run this on a scene before its components are enabled: an enabling Animator also asks the scene
// for AnimationSystem and would otherwise be the one to create it, out of this order.
void InstallEngineSystems(Scene& scene) {
  scene.System<Input>();
  scene.System<EventSystem>();
  scene.System<PhysicsWorld>();
  scene.System<TimerSystem>();
  scene.System<TweenSystem>();
  scene.System<AnimationSystem>();
  scene.System<NavWorld>();
  scene.System<ParticleWorld>();
}

}  // namespace engine
