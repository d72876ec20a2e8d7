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

namespace mbapp {

namespace {
constexpr const char* kGameScene = "Scenes/main";
}

GameSession::GameSession(AppOptions options) : options_(std::move(options)) {
  engine::AssetPath::SetRoot(options_.dataDir);
  if (options_.seed) engine::Random::Seed(*options_.seed);
  if (options_.headless && !engine::Clock::IsManual()) {
    // Headless runs keep their own wall clock so scripts can jump it ("clock +SECONDS").
    engine::Clock::SetManualMicros(engine::Clock::LocalMicros(), engine::Clock::UtcOffsetSeconds());
  }
}

GameSession::~GameSession() { Stop(); }

bool GameSession::Start(std::string* error, int* exitCode) {
  Stop();
  std::string path = options_.profile;
  if (path.empty()) {
    std::string why;
    auto def = engine::ProfileDatabase::DefaultPath(&why);
    if (!def) {
      if (error) *error = "no place for the player profile: " + why;
      if (exitCode) *exitCode = 1;
      return false;
    }
    path = def->string();
  }
  db_ = std::make_unique<engine::ProfileDatabase>();
  auto opened = db_->Open(path);
  if (!opened.ok()) {
    if (error) *error = opened.message;
    if (exitCode) *exitCode = opened.status == engine::StorageStatus::Locked ? 3 : 1;
    db_.reset();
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
  std::string scenePath = options_.scene.empty() ? kGameScene : options_.scene;
  if (!engine::Resources::Instantiate(scenePath, *scene_)) {
    if (error) *error = "cannot load the scene \"" + scenePath + "\" from " + engine::AssetPath::Root().string();
    return false;
  }
  return true;
}

void GameSession::Stop() {
  scene_.reset();
  if (db_) db_->Close();
  db_.reset();
}

void GameSession::StepFrame() { StepFrame(options_.dt); }

void GameSession::StepFrame(float dt) {
  if (!scene_) return;
  if (engine::Clock::IsManual()) engine::Clock::AdvanceMicros(static_cast<int64_t>(std::llround(dt * 1e6)));
  scene_->Step(dt);
}

}  // namespace mbapp
