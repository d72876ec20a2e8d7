#pragma once
// One place that knows every engine module: the template types they bring and the scene
// systems a game scene runs with. Front ends and tests call these instead of listing modules.
namespace engine {

class ComponentRegistry;
class Scene;

// Every engine component type (render, camera, UI, animation, physics, ...).
void RegisterAllEngineComponents(ComponentRegistry& registry);
// Creates the systems in a fixed order so a frame's phases run the same way in every run.
void InstallEngineSystems(Scene& scene);

}  // namespace engine
