#pragma once
// The real game booted on the source assets with an in-memory profile, for benchmarks that run
// battles: armies of a given size stand on the player's board and the enemy's grid, then the
// battle starts as the start button starts it. Owns its scene.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "board/Card.h"
#include "config/DEFINE.h"
#include "core/SceneContext.h"
#include "engine/EngineSetup.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "game/GameComponents.h"
#include "profile/ProfileStorage.h"
#include "profile/UserDBManager.h"
#include "ui/UIComponents.h"

namespace battlebench {

constexpr float kFrame = 1.0f / 60;

class BattleWorld {
 public:
  explicit BattleWorld(uint64_t seed = 7) {
    engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
    engine::RegisterAllEngineComponents(engine::ComponentRegistry::Global());
    RegisterUIComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::Audio::UseSilentBackend();
    engine::Random::Seed(seed);
    ProfileStorage::OpenInMemory();
    scene = std::make_unique<engine::Scene>();
    engine::InstallEngineSystems(*scene);
    scene->SetScreenSize({720, 1280});
    context = std::make_unique<SceneContext::Scope>(*scene);
    engine::Resources::Instantiate("Scenes/main", *scene);
    for (int i = 0; i < 300 && !(Game::instance && Game::instance->IsState(Game::GAME_STATE_MAIN)); ++i) Step();
    Steps(100);  // the first camera flight ends
  }
  ~BattleWorld() {
    context.reset();
    scene.reset();
    ResetGameStatics();
    ResetUIStatics();
    ProfileStorage::Close();
    engine::Audio::Reset();
  }

  Game& G() { return *Game::instance; }
  void Step() { scene->Step(kFrame); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // Wall seconds one frame takes.
  double TimedStep() {
    auto t0 = std::chrono::steady_clock::now();
    Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  // Empties the board and the line-up, then stands `blue` units of `blueTier` on the player's
  // cells (nine a cell, classes taking turns) and `red` units of `redTier` on the enemy's grid.
  void Armies(int blue, int blueTier, int red, int redTier) {
    for (const auto& entry : G().dicSoldierBlueCard)
      if (Card* c = entry.second.get()) c->ClearCard();
    G().ClearEnemy();
    for (engine::Node* holder : {G().soldierParent_b.get(), G().soldierParent_r.get(), G().bulletParent.get()})
      for (const auto& child : holder->children()) scene->Destroy(child.get());
    ActorManager::Instance()->Clear();
    Step();  // the cleared units go
    static const char* kClasses[] = {"daobing", "dunbing", "qiangbing", "gongjianshou",
                                     "fashi",   "qishi",   "cike",      "toushiche"};
    Place(blue, blueTier, true, 6.1f, 7.2f, -1.8f, kClasses);
    Place(red, redTier, false, 6.1f, 12.6f, 1.8f, kClasses);
    Steps(2);  // init, then idle
  }

  void StartBattle() { G().SetState(Game::GAME_STATE_PLAYING); }
  bool Fighting() { return G().IsState(Game::GAME_STATE_PLAYING); }
  int Alive(bool blue) { return ActorManager::Instance()->GetAliveNum(blue); }

  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<SceneContext::Scope> context;

 private:
  void Place(int count, int tier, bool isBlue, float x0, float z0, float dz, const char* const* classes) {
    engine::Node* parent = isBlue ? G().soldierParent_b.get() : G().soldierParent_r.get();
    auto offsets = DEFINE::CardOffsets(9);
    for (int i = 0; i < count; ++i) {
      int cell = i / 9, slot = i % 9;
      int row = cell / 7, col = cell % 7;
      engine::Vec3 at{x0 + 1.8f * static_cast<float>(col), 0, z0 + dz * static_cast<float>(row)};
      at += offsets[static_cast<size_t>(slot)];
      std::string kind = std::string(classes[cell % 8]) + "_" + std::to_string(tier);
      G().CreatSoldierSingleton(kind, at, isBlue, parent);
    }
  }
};

}  // namespace battlebench
