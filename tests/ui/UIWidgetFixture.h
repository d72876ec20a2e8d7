/*
 * Gives each widget test its own scene, configuration and profile, and leaves time standing still
 * until the test steps it. SetUp runs in a fixed order: assets and component types, the scene and
 * its context, audio and static state, then configuration, profile and canvas. Tests hang their
 * nodes under the canvas and advance them with Frames or Wait. The scene belongs to the fixture
 * object, but much of the rest is reached through static calls, so it is set up afresh before each
 * test and partly reset after it.
 */
#pragma once
// A bench for the interface widgets: a portrait scene with the engine systems, one root canvas
// with the two overlay layers, the game's templates under the source assets folder, a small
// configuration and a fresh in-memory profile. Steps the scene at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/DEFINE.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/SceneContext.h"
#include "engine/EngineSetup.h"
#include "engine/audio/Audio.h"
#include "engine/debug/DebugDump.h"
#include "engine/platform/Random.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRect.h"
#include "profile/ProfileStorage.h"
#include "profile/UserDBManager.h"
#include "ui/UIComponents.h"

namespace uitest {

// Wait turns seconds into these steps: 0.1 s is 6 frames, and 0.11 s is 6.6, rounded up to 7.
constexpr float kFrame = 1.0f / 60;

// Two soldier chains of three cards ("dao_1".."dao_3", "qi_1".."qi_3"), a hero card, and the
// sound table's rows for the game's keys.
inline GameDate WidgetConfig() {
  GameDate d;
  auto soldier = [&d](std::string id, int hp, double attack, std::string nameIcon) {
    SoldierVo s;
    s.id = std::move(id);
    s.hp = hp;
    s.attack = attack;
    s.name_icon = std::move(nameIcon);
    s.soldier_type = "daobing";
    s.active_skill = DEFINE::STRING_EMPTY;
    d.soldier_data.push_back(s);
  };
  // Figures grow in step with the level: "daobing_3" gets 300 hp and 31.5 attack, "qishi_3" 360
  // and 36.
  for (int lv = 1; lv <= 5; ++lv) {
    soldier("daobing_" + std::to_string(lv), 100 * lv, 10.5 * lv, "Texture/name/daobing");
    soldier("qishi_" + std::to_string(lv), 120 * lv, 12.0 * lv, "Texture/name/qishi");
  }
  auto card = [&d](std::string id, std::string hero, int level, std::string next, int type = SoldierType::Soldier) {
    CardVo c;
    c.id = std::move(id);
    c.hero_id = std::move(hero);
    c.level = level;
    c.hero_num = level;
    c.next_id = std::move(next);
    c.type = type;
    // Only the first card of a chain gets unlock type 1; the higher levels get 0.
    c.unlock_type = level == 1 ? 1 : 0;
    c.unlock_value = 1;
    c.upgrade_type = 1;
    c.add_cd = 5;
    c.add_value = 10;
    c.sell_value = 50;
    c.camera_pos = {0, 1.6, 3.8};
    c.camera_rotate = {15, 180, 0};
    d.card_data.push_back(c);
  };
  // Both chains run from level 1 to 5. "dao_2" uses the soldier "daobing_2" and leads to "dao_3",
  // while level 5 ends its chain with the empty marker. The soldier ids must match those built in
  // the loop above.
  for (int lv = 1; lv <= 5; ++lv) {
    std::string next = lv < 5 ? std::to_string(lv + 1) : "";
    card("dao_" + std::to_string(lv), "daobing_" + std::to_string(lv), lv,
         lv < 5 ? "dao_" + next : DEFINE::STRING_EMPTY);
    card("qi_" + std::to_string(lv), "qishi_" + std::to_string(lv), lv, lv < 5 ? "qi_" + next : DEFINE::STRING_EMPTY);
  }
  auto sound = [&d](std::string id, double volume) {
    SoundVo s;
    s.id = std::move(id);
    s.volume = volume;
    d.sound_data.push_back(s);
  };
  // SoundManagerTest relies on these rows: it expects 0.8 for "Battle_Start", and 1.0 for "Boom_T"
  // because that key has no row here.
  sound("Battle_Start", 0.8);
  sound("BGM_Mian", 0.5);
  sound("Soldier_Attack", 0.6);
  LevelConfigVo level;
  level.id = "level_1";
  d.level_config_data.push_back(level);
  return d;
}

class UIWidgetTest : public ::testing::Test {
 protected:
  // A derived fixture that overrides this calls it first, as SoundManagerTest does, because its
  // own steps need the scene and audio made here.
  void SetUp() override {
    engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
    // Templates cached by an earlier test are dropped, so layouts are read again under the root
    // just set.
    engine::Resources::ClearCache();
    engine::RegisterAllEngineComponents(engine::ComponentRegistry::Global());
    RegisterUIComponents(engine::ComponentRegistry::Global());
    engine::InstallEngineSystems(scene);
    scene.SetScreenSize({720, 1280});
    context = std::make_unique<SceneContext::Scope>(scene);
    audio = &engine::Audio::UseSilentBackend();
    engine::DebugDump::ClearJournals();
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::Seed(7);
    ResetUIStatics();
    GameDateManager::Instance()->SetData(WidgetConfig(), [] {});
    // The in-memory storage must be open before InitUserDB, so that the profile starts from it and
    // not from a save on disk.
    ProfileStorage::OpenInMemory();
    UserDBManager::Instance()->InitUserDB();
    canvas = scene.CreateNode("Canvas");
    auto* r = canvas->AddComponent<engine::UIRect>();
    // Anchors at opposite corners with no extra size make the canvas fill the 720 x 1280 screen.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    canvas->AddComponent<engine::Canvas>();
    layer = Stretched("goldShowUI", canvas);
  }

  void TearDown() override {
    ResetUIStatics();
    ProfileStorage::Close();
    engine::Audio::Reset();
    context.reset();
  }

  engine::Node* Stretched(const std::string& name, engine::Node* parent) {
    engine::Node* n = scene.CreateNode(name, parent);
    auto* r = n->AddComponent<engine::UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    return n;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  // Steps until `seconds` of game time have passed (rounded up to whole frames).
  void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.999f)); }

  UserDBManager& Profile() { return *UserDBManager::Instance(); }

  engine::Scene scene;
  // Declared after the scene it was made from, so it is destroyed before it even without the
  // explicit reset in TearDown.
  std::unique_ptr<SceneContext::Scope> context;
  // Not owned: it points at the backend installed in SetUp and must not be used once TearDown has
  // reset the audio.
  engine::SilentAudioBackend* audio = nullptr;
  engine::Node* canvas = nullptr;
  engine::Node* layer = nullptr;
};

}  // namespace uitest
