/*
 * Binds the component names used in templates to the game's classes and resets shared state
 * between runs. Each reader passed to Add copies named template fields into a component.
 */
#include "game/GameComponents.h"

#include "battle/ActorManager.h"
#include "battle/BattleComponents.h"
#include "board/Card.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/MaterialLoader.h"
#include "game/CameraManager.h"
#include "game/Game.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsMgr.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // The quoted names are keys into the template data, so their spelling must match it.
  registry.Add<Game>("Game", [](Game& g, engine::TemplateFields& f) { f.Read("showModlePerfab", g.showModlePerfab); });
  registry.Add<Card>("Card", [](Card& c, engine::TemplateFields& f) { f.Read("isUser", c.isUser); });
  registry.Add<CameraManager>("CameraManager", [](CameraManager& c, engine::TemplateFields& f) {
    f.Read("moveF", c.moveF);
    f.Read("speedViwe", c.speedViwe);
  });
  registry.Add<AdsMgr>("AdsMgr");
  RegisterBattleComponents(registry);
  registry.Add<AnalyticsMgr>("AnalyticsMgr");
}

void ResetGameStatics() {
  Game::ResetStatics();
  engine::MaterialLoader::ClearCache();
}
