#pragma once
// The shipped configuration and the source assets folder with every component type the game
// registers, for checks of the unit, line-up, bullet and skill templates the configuration names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/GameDateReader.h"
#include "config/KeyCodes.h"
#include "engine/EngineSetup.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/Game.h"
#include "game/GameComponents.h"
#include "ui/UIComponents.h"

namespace assettest {

inline const GameDate& ShippedConfig() {
  static const GameDate data = [] {
    std::ifstream in(std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    GameDateReadResult read = GameDateReader::Parse(text.str());
    EXPECT_TRUE(read.ok()) << read.formatError;
    return read.data;
  }();
  return data;
}

// One model a kind can appear as: its blue template, or the red one the game derives from it.
struct UnitModel {
  const SoldierVo* kind;
  bool isBlue;
  std::string path;
};

// Soldiers and heroes may stand on the player's board, soldiers, elites and bosses in line-ups;
// every kind is listed on both sides, since the game derives a model for either.
inline std::vector<UnitModel> EveryUnitModel() {
  Game game;  // only its table of red variants is used
  std::vector<UnitModel> out;
  for (const SoldierVo& s : ShippedConfig().soldier_data) {
    out.push_back({&s, true, game.SoldierTemplatePath(s.perfab_path, true)});
    out.push_back({&s, false, game.SoldierTemplatePath(s.perfab_path, false)});
  }
  return out;
}

inline bool IsRanged(const SoldierVo& s) { return s.attack_type == AttackType::Remote && s.bullet != "empty"; }

class AssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::AssetPath::Root();
    engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
    engine::RegisterAllEngineComponents(engine::ComponentRegistry::Global());
    RegisterUIComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
  }
  void TearDown() override { engine::AssetPath::SetRoot(previousRoot_); }

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace assettest
