#pragma once
// Template types of the navigation module (NavAgent).
namespace engine {
class ComponentRegistry;
void RegisterNavComponents(ComponentRegistry& registry);
}  // namespace engine
