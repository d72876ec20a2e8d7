#pragma once
// The booted game with helpers for battles: units placed by hand on either side, kinds changed
// in the configuration for one test, the battle started through the start button and played
// until something happens.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "config/GameDateManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "ui/ScreenFixture.h"

namespace battletest {

class BattleTest : public uitest::ScreenTest {
 protected:
  ActorManager& Actors() { return *ActorManager::Instance(); }

  // A unit of `kind` standing at (x, z) on its side's battle container, through its init and
  // idle frames.
  BasicSoldier* Unit(const std::string& kind, bool blue, float x, float z, bool settle = true) {
    engine::Node* parent = blue ? G().soldierParent_b.get() : G().soldierParent_r.get();
    BasicSoldier* u = G().CreatSoldierSingleton(kind, {x, 0, z}, blue, parent);
    EXPECT_NE(u, nullptr) << kind;
    if (settle) Frames(2);
    return u;
  }
  // Empties the board and the line-up, so a test sets up exactly the units it wants.
  void EmptyField() {
    for (const auto& entry : G().dicSoldierBlueCard)
      if (Card* c = entry.second.get()) c->ClearCard();
    for (engine::Node* holder : {G().soldierParent_b.get(), G().soldierParent_r.get()})
      for (const auto& child : holder->children()) scene->Destroy(child.get());
    for (const auto& cell : G().bossCard)
      if (Card* c = cell.get()) c->ClearCard();
    Frames(1);
  }
  // Changes records of the shipped configuration for this test: edit receives the whole file.
  void EditConfig(const std::function<void(nlohmann::json&)>& edit) {
    std::ifstream in(std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json");
    nlohmann::json config = nlohmann::json::parse(in);
    edit(config);
    ASSERT_TRUE(GameDateManager::Instance()->SetDataFromText(config.dump(), "test", nullptr));
  }
  static nlohmann::json& Record(nlohmann::json& config, const std::string& list, const std::string& id) {
    for (auto& r : config[list])
      if (r["id"] == id) return r;
    throw std::runtime_error("no " + id + " in " + list);
  }

  // Starts the battle as the player does and waits for the Playing state.
  void StartBattle() {
    Click("btnStartGame");
    ASSERT_TRUE(G().IsState(Game::GAME_STATE_PLAYING));
  }
  // Steps frames until done() or the time is up; true when done() came true.
  bool PlayUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / gametest::kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool Settled() { return G().IsState(Game::GAME_STATE_SETTLEMENT); }
};

}  // namespace battletest
