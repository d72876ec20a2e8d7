#pragma once
// Template types of the physics module (BoxCollider, SphereCollider).
namespace engine {
class ComponentRegistry;
void RegisterPhysicsComponents(ComponentRegistry& registry);
}  // namespace engine
