#pragma once
// A bench that boots the real game: the source assets (configuration, main scene, screens,
// unit templates), an in-memory profile, the engine's systems and a seeded random source. SetUp
// steps frames until the game stands in its Main state, as a new player sees it; helpers press,
// drag and release at scene nodes through the engine's input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BasicSoldier.h"
#include "board/Card.h"
#include "core/SceneContext.h"
#include "engine/EngineSetup.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/debug/DebugDump.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/ScreenPoint.h"
#include "game/Game.h"
#include "game/GameComponents.h"
#include "profile/ProfileStorage.h"
#include "profile/UserDBManager.h"
#include "ui/UIComponents.h"

namespace gametest {

constexpr float kFrame = 1.0f / 60;

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!deferBoot) Boot();
  }

  // What SetUp does, for tests that boot later (in a child process, say).
  void Boot() {
    engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
    engine::RegisterAllEngineComponents(engine::ComponentRegistry::Global());
    RegisterUIComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    audio = &engine::Audio::UseSilentBackend();
    engine::DebugDump::ClearJournals();
    engine::Random::Seed(11);
    if (profileFile.empty())
      ProfileStorage::OpenInMemory();
    else
      ASSERT_TRUE(ProfileStorage::Open(profileFile).ok());
    // Most benches play past the first game: the tutorial's darkening would take their presses.
    if (!withTutorial && !ProfileStorage::Prefs().HasKey("tutorialStep"))
      ProfileStorage::Prefs().SetString("tutorialStep", kTutorialDone);
    scene = std::make_unique<engine::Scene>();
    engine::InstallEngineSystems(*scene);
    scene->SetScreenSize({720, 1280});
    context = std::make_unique<SceneContext::Scope>(*scene);
    ASSERT_NE(engine::Resources::Instantiate("Scenes/main", *scene), nullptr);
    if (bootToMain) {
      for (int i = 0; i < 300 && !(Game::instance && Game::instance->IsState(Game::GAME_STATE_MAIN)); ++i) Frames(1);
      ASSERT_TRUE(Game::instance && Game::instance->IsState(Game::GAME_STATE_MAIN));
      Wait(CameraSettle());  // the first camera flight ends; the gold layer is back
    }
  }

  void TearDown() override {
    context.reset();
    scene.reset();
    ResetGameStatics();
    ResetUIStatics();
    ProfileStorage::Close();
    engine::Audio::Reset();
  }

  static float CameraSettle() { return 1.6f; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(kFrame);
  }
  void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.999f)); }

  Game& G() { return *Game::instance; }
  UserDBManager& Profile() { return *UserDBManager::Instance(); }
  Card& CellOf(const std::string& key) {
    Card* c = G().GetCard(key);
    EXPECT_NE(c, nullptr) << key;
    return *c;
  }
  std::string CardOn(const std::string& key) { return Profile().GetCardValue(key); }

  // Puts cards on cells (profile and board), as a returning player would have them.
  void Place(const std::vector<std::pair<std::string, std::string>>& cards) {
    for (auto& [key, id] : cards) Profile().SetCardValue(key, id);
    G().RushCards();
  }

  engine::Vec2 ScreenOf(engine::Node& n) {
    auto p = engine::ScreenPointOf(*scene, n);
    EXPECT_TRUE(p.has_value()) << n.name();
    return p.value_or(engine::Vec2{});
  }
  engine::Vec2 ScreenOf(const std::string& cellOrNode) {
    engine::Node* n = scene->Find(cellOrNode);
    EXPECT_NE(n, nullptr) << cellOrNode;
    return n ? ScreenOf(*n) : engine::Vec2{};
  }

  engine::Input& In() { return scene->System<engine::Input>(); }
  void Press(engine::Vec2 p) {
    In().InjectMouseMove(p);
    In().InjectMouseButton(0, true, p);
    Frames(1);
  }
  void MoveTo(engine::Vec2 p, int frames = 4) {
    engine::Vec2 from = In().mousePosition();
    for (int i = 1; i <= frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      In().InjectMouseMove(from + (p - from) * t);
      Frames(1);
    }
  }
  void Release() {
    In().InjectMouseButton(0, false, In().mousePosition());
    Frames(1);
  }
  void Drag(const std::string& from, const std::string& to) {
    Press(ScreenOf(from));
    MoveTo(ScreenOf(to));
    Release();
  }

  std::vector<std::string> Tips() { return engine::DebugDump::Journal("tips"); }

  // The closing record of the shipped tutorial: a profile standing there has finished it.
  inline static const std::string kTutorialDone = "tutorial_done";

  bool bootToMain = true;
  bool deferBoot = false;             // SetUp leaves the booting to the test
  std::filesystem::path profileFile;  // empty: the profile lives in memory
  bool withTutorial = false;          // set in a subclass constructor to meet the tutorial as a new player
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<SceneContext::Scope> context;
  engine::SilentAudioBackend* audio = nullptr;
};

}  // namespace gametest
