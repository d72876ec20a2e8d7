#pragma once
// The template types of the game's own scene components, and the reset of the game's
// process-wide state between two runs (a scenario's restart boots the game afresh).
namespace engine {
class ComponentRegistry;
}

// Game, Card, CameraManager (units get their BasicSoldier from code, not from templates).
void RegisterGameComponents(engine::ComponentRegistry& registry);

// Game::instance, the unit registry, the dump providers and console commands of the game.
void ResetGameStatics();
