#include "app/GameSession.h"

#include <signal.h>

#include <cmath>
#include <fstream>
#include <ostream>

#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "core/SceneContext.h"
#include "engine/EngineSetup.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteTable.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ProfileDatabase.h"
#include "engine/ui/PortraitViewport.h"
#include "game/Game.h"
#include "game/GameComponents.h"
#include "profile/ProfileStorage.h"
#include "ui/UIComponents.h"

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
  // Once per run, not per restart: the game's template types join the engine's, and the sprite
  // table the game's picture look-ups consult is read.
  RegisterUIComponents(engine::ComponentRegistry::Global());
  RegisterGameComponents(engine::ComponentRegistry::Global());
  sprites_ = engine::SpriteTable::FromAssets();
  if (!options_.writeLog.empty()) writeLog_ = std::make_unique<std::ofstream>(options_.writeLog);
}

GameSession::~GameSession() { Stop(); }

bool GameSession::Start(std::string* error, int* exitCode) {
  Stop();
  auto opened = ProfileStorage::Open(options_.profile, kDataFolderName);
  if (!opened.ok()) {
    if (error) *error = opened.message;
    if (exitCode) *exitCode = opened.ExitCode();
    return false;
  }
  WatchWrites();
  scene_ = std::make_unique<engine::Scene>();
  engine::InstallEngineSystems(*scene_);
  SceneContext::SetCurrent(scene_.get());
  // A landscape size keeps the portrait layout in a centred column, as the window does.
  engine::Rect frame =
      engine::PortraitViewport({static_cast<float>(options_.width), static_cast<float>(options_.height)});
  scene_->SetScreenSize({frame.width, frame.height});
  if (!Boot(error) || !AwaitConfiguration(error)) {
    if (exitCode) *exitCode = 1;
    Stop();
    return false;
  }
  return true;
}

// The game loads its configuration over its first frames. A failed load never calls back, so
// without this check the player would look at a scene that never starts.
bool GameSession::AwaitConfiguration(std::string* error) {
  constexpr int kMaxFrames = 600;
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    auto* config = scene_->root().GetComponentInChildren<GameDateManager>();
    if (!config) {
      if (frame > 0) return true;  // a scene without the game (tools, tests)
    } else if (config->GetLoadState() == GameDateManager::LoadState::Failed) {
      if (error) {
        *error = "the game cannot start: its configuration did not load";
        for (const auto& line : config->GetLoadErrors()) *error += "\n  " + line;
      }
      return false;
    } else if (config->GetLoadState() == GameDateManager::LoadState::Loaded) {
      return true;
    }
    StepFrame();
  }
  if (error) *error = "the game cannot start: its configuration is still loading after 600 frames";
  return false;
}

void GameSession::WatchWrites() {
  if (!writeLog_ && options_.killAfterWrite <= 0) return;
  // Closing the profile drops the observer, so it never outlives the session.
  ProfileStorage::Database().SetWriteObserver([this](const std::string& what) {
    ++writesHeard_;
    if (writeLog_) *writeLog_ << what << std::endl;  // flushed: the kill below leaves no time for it
    if (writesHeard_ == options_.killAfterWrite) raise(SIGKILL);
  });
}

int GameSession::StartOrReport(std::ostream& err) {
  std::string error;
  int code = 0;
  if (Start(&error, &code)) return 0;
  err << "mergebattle: " << error << "\n";
  return code == 0 ? 1 : code;
}

void GameSession::SettleIntoFirstScreen() {
  constexpr int kMostFrames = 8;
  for (int frame = 0; frame < kMostFrames && Game::instance && Game::instance->GetNextState(); ++frame) StepFrame();
}

bool GameSession::Boot(std::string* error) {
  // Pictures the game names may be drawn from the sprite table rather than an image file.
  GameUtils::SetSpriteLookup([sprites = sprites_](const std::string& name) {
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
  SceneContext::SetCurrent(nullptr);
  scene_.reset();  // the scene goes before the profile: its components may still save into it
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
