#pragma once
// Template types of the particle module (ParticleSystem).
namespace engine {
class ComponentRegistry;
void RegisterParticleComponents(ComponentRegistry& registry);
}  // namespace engine
