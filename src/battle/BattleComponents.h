#pragma once
// The template types of the battle's scene components (the battle display, the fallen-hero
// banner).
namespace engine {
class ComponentRegistry;
}

void RegisterBattleComponents(engine::ComponentRegistry& registry);
