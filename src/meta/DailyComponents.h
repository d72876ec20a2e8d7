#pragma once
// Registers the component types of the task, sign-in, gacha and shop screens for templates.
namespace engine {
class ComponentRegistry;
}

void RegisterDailyComponents(engine::ComponentRegistry& registry);
