#include "app/GameSession.h"

#include <cmath>

#include "engine/EngineSetup.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ProfileDatabase.h"
#include "engine/render/SpriteTable.h"
#include "core/GameClock.h"
#include "core/GameRandom.h"
#include "core/GameUtils.h"
#include "core/SceneContext.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "profile/ProfileStorage.h"
#include "ui/UIComponents.h"

namespace mbapp {

namespace {
constexpr const char* kGameScene = "Scenes/main";
}

GameSession::GameSession(AppOptions options) : options_(std::move(options)) {
  engine::AssetPath::SetRoot(options_.dataDir);
  // The game reads time and chance through the engine's sources, so seeds and scripted clock
  // jumps reach it.
  GameClock::SetSource({[] { return (engine::Clock::LocalMicros() - int64_t{engine::Clock::UtcOffsetSeconds()} * 1000000) / 1000; },
                        [](int64_t) { return engine::Clock::UtcOffsetSeconds(); }});
  GameRandom::SetSource([] { return engine::Random::ValueDouble(); });
  if (options_.seed) engine::Random::Seed(*options_.seed);
  if (options_.headless && !engine::Clock::IsManual()) {
    // Headless runs keep their own wall clock so scripts can jump it ("clock +SECONDS").
    engine::Clock::SetManualMicros(engine::Clock::LocalMicros(), engine::Clock::UtcOffsetSeconds());
  }
}

GameSession::~GameSession() { Stop(); }

bool GameSession::Start(std::string* error, int* exitCode) {
  Stop();
  auto opened = ProfileStorage::Open(options_.profile);
  if (!opened.ok()) {
    if (error) *error = opened.message;
    if (exitCode) *exitCode = opened.ExitCode();
    return false;
  }
  scene_ = std::make_unique<engine::Scene>();
  engine::InstallEngineSystems(*scene_);
  scene_->SetScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
  if (!Boot(error)) {
    if (exitCode) *exitCode = 1;
    Stop();
    return false;
  }
  return true;
}

bool GameSession::Boot(std::string* error) {
  // The game's template types join the engine's before anything is loaded; the scene becomes
  // the one the game's scene singletons live in.
  RegisterUIComponents(engine::ComponentRegistry::Global());
  RegisterGameComponents(engine::ComponentRegistry::Global());
  SceneContext::SetCurrent(scene_.get());
  // Pictures the game names may be drawn from the sprite table rather than an image file.
  auto sprites = std::make_shared<engine::SpriteTable>();
  sprites->LoadFromAssets();
  GameUtils::SetSpriteLookup([sprites](const std::string& name) {
    return engine::Resources::Exists(name, ".png") || sprites->Resolve(name).source != "default";
  });
  std::string scenePath = options_.scene.empty() ? kGameScene : options_.scene;
  if (!engine::Resources::Instantiate(scenePath, *scene_)) {
    if (error) *error = "cannot load the scene \"" + scenePath + "\" from " + engine::AssetPath::Root().string();
    return false;
  }
  return true;
}

void GameSession::Stop() {
  if (SceneContext::Current() == scene_.get()) SceneContext::SetCurrent(nullptr);
  scene_.reset();  // the scene goes first: its components may still save into the profile
  ResetGameStatics();
  ResetUIStatics();
  GameUtils::SetSpriteLookup(nullptr);
  if (ProfileStorage::IsOpen()) ProfileStorage::Close();
}

engine::ProfileDatabase& GameSession::database() { return ProfileStorage::Database(); }

void GameSession::StepFrame() { StepFrame(options_.dt); }

void GameSession::StepFrame(float dt) {
  if (!scene_) return;
  if (engine::Clock::IsManual()) engine::Clock::AdvanceMicros(static_cast<int64_t>(std::llround(dt * 1e6)));
  scene_->Step(dt);
}

}  // namespace mbapp
