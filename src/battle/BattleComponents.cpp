/*
 * Maps template type names to components; each string equals what its class's TypeName() returns.
 */
#include "battle/BattleComponents.h"

#include "battle/GameUI.h"
#include "battle/HeroDeadShow.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterBattleComponents(engine::ComponentRegistry& registry) {
  registry.Add<GameUI>("GameUI");
  registry.Add<HeroDeadShow>("HeroDeadShow");
}
