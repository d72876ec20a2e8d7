#pragma once
// Template types of the animation module (Animator).
namespace engine {
class ComponentRegistry;
void RegisterAnimationComponents(ComponentRegistry& registry);
}  // namespace engine
