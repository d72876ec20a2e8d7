// The unit and line-up templates inside the running game: every kind becomes a unit of either
// side with the pieces its code picks up, and every line-up stands on the far half of the field
// in the player's grid, mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "assets/AssetFixture.h"
#include "battle/ActorManager.h"
#include "config/GameDateManager.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "game/GameFixture.h"
#include "ui/ParticlesCon.h"

namespace assettest {
namespace {

// These tests check the configured unit kinds and line-ups inside a running scene. One builds
// every kind for both sides under a holder node and steps frames between the checks, because the
// idle state and the running dust are there only after the first frames. Another records the
// positions of the player's 49 cells and measures every instantiated line-up against them. The
// last places nothing itself and inspects the line-up that is already standing when the test
// begins.
class UnitsInGameTest : public gametest::GameTest {};

TEST_F(UnitsInGameTest, EveryKindBecomesAUnitOfEitherSideWithItsWeaponEffectsAndRunningDust) {
  engine::Node* holder = scene->CreateNode("holder", G().node());
  // Opened before the loop so that it spans the creation, init and running of every unit; the
  // check after the loop then covers all kinds at once.
  engine::LogCapture log;
  for (const SoldierVo& kind : ShippedConfig().soldier_data) {
    for (bool isBlue : {true, false}) {
      SCOPED_TRACE(kind.id + (isBlue ? " blue" : " red"));
      BasicSoldier* unit = G().CreatSoldierSingleton(kind.id, {0, 0, 30}, isBlue, holder);
      ASSERT_NE(unit, nullptr);
      EXPECT_TRUE(unit->animator);
      EXPECT_TRUE(unit->navMeshAgent);
      EXPECT_TRUE(unit->myMaterial);
      EXPECT_TRUE(unit->attackParticle);
      // Comparing the two as booleans tests both directions: a kind with a skill must have the
      // effect, and a kind whose skill is "empty" must not.
      EXPECT_EQ(static_cast<bool>(unit->skillParticle), kind.active_skill != "empty");
      EXPECT_EQ(static_cast<bool>(unit->weaponObj), IsRanged(kind));
      Frames(2);  // init, then idle; the first frame picks the running effect
      ASSERT_TRUE(unit->RunParticle) << "the running dust";
      auto* dust = unit->RunParticle->GetComponent<engine::ParticleSystem>();
      ASSERT_NE(dust, nullptr);
      EXPECT_TRUE(dust->loop);
      EXPECT_EQ(unit->RunParticle->GetComponent<ParticlesCon>(), nullptr) << "not one of the named effects";
      EXPECT_TRUE(unit->animator->IsInState("idle"));
      unit->PlayeAnimation("run");
      Frames(1);
      EXPECT_TRUE(unit->RunParticle->ActiveInScene()) << "running shows the dust";
      EXPECT_TRUE(dust->IsAlive());
      scene->Destroy(unit->node());
      Frames(1);
    }
  }
  for (const engine::LogLine& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(UnitsInGameTest, LineUpsStandOnTheFarSideInTheBoardsColumnsAndRowSpacing) {
  // The player's grid as the scene has it.
  std::map<int, float> columnX;  // col -> x
  std::map<int, float> rowZ;     // row -> z
  // Cells are numbered row by row, seven to a row, so gezi_10 is column 10 % 7 = 3 and row 10 / 7
  // = 1. Later cells overwrite earlier ones, leaving one x per column and one z per row.
  for (int n = 0; n < 49; ++n) {
    engine::Vec3 p = CellOf("gezi_" + std::to_string(n)).node()->position();
    columnX[n % 7] = p.x;
    rowZ[n / 7] = p.z;
  }
  const float spacing = std::fabs(rowZ[0] - rowZ[1]);
  // The sign makes distances past row 0 positive whichever way z runs on the field, as row 6 is
  // taken to be the row furthest from the enemy.
  const float towardsEnemy = rowZ[0] > rowZ[6] ? 1.0f : -1.0f;
  engine::Node* parent = G().bossParent.get();
  ASSERT_NE(parent, nullptr);

  std::set<std::string> cardIds;
  for (const CardVo& c : ShippedConfig().card_data) cardIds.insert(c.id);
  // Kept across all levels rather than reset for each one, so the line-ups are held to one common
  // set of rows and not just to regular spacing within themselves.
  float frontRow = 0;
  bool haveFront = false;
  for (const LevelConfigVo& level : ShippedConfig().level_config_data) {
    SCOPED_TRACE(level.perfab_path);
    auto tmpl = engine::Resources::LoadTemplate(level.perfab_path);
    ASSERT_NE(tmpl, nullptr);
    engine::Node* made = tmpl->Instantiate(parent);
    ASSERT_NE(made, nullptr);
    std::vector<Card*> cells;
    made->GetComponentsInChildren<Card>(cells, true);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.size(), made->ChildCount()) << "every child is a cell";
    std::set<std::pair<long, long>> spots;
    for (Card* cell : cells) {
      engine::Node* n = cell->node();
      SCOPED_TRACE(n->name());
      EXPECT_FALSE(cell->isUser);
      EXPECT_TRUE(cardIds.count(n->name())) << "named by a card id";
      EXPECT_NE(n->FindChild("gezi_cd"), nullptr);
      engine::Vec3 p = n->position();
      // Rounding to hundredths lets float noise count as the same place: x values of 0.996 and
      // 1.004 both become 100, so two cards there would be caught.
      EXPECT_TRUE(spots.insert({std::lround(p.x * 100), std::lround(p.z * 100)}).second) << "one card per cell";
      // Same columns as the board, beyond its front row, on the board's row spacing.
      bool onColumn =
          std::any_of(columnX.begin(), columnX.end(), [&](auto& c) { return std::fabs(c.second - p.x) < 1e-3f; });
      EXPECT_TRUE(onColumn) << p.x;
      // With row 0 at z -2 and the enemy towards positive z, a cell at z 4 is 6 beyond the front
      // row.
      float beyond = (p.z - rowZ[0]) * towardsEnemy;
      EXPECT_GT(beyond, spacing);
      if (!haveFront || beyond < frontRow) frontRow = beyond, haveFront = true;
      // The distance from the nearest row found so far, counted in rows. With a front of 6 and a
      // spacing of 2, a cell 10 beyond gives 2, a whole number as required; 11 would give 2.5 and
      // fail.
      float rows = (beyond - frontRow) / spacing;
      EXPECT_NEAR(rows, std::round(rows), 1e-3f);
      // Turned to face the player, so the red squads look at the board.
      engine::Vec3 forward = n->rotation() * engine::Vec3{0, 0, 1};
      EXPECT_NEAR(forward.z, -towardsEnemy, 1e-3f);
    }
    scene->Destroy(made);
    Frames(1);
  }
}

TEST_F(UnitsInGameTest, TheFirstLineUpStandsWithItsSquadsOfRedUnits) {
  ASSERT_FALSE(G().bossCard.empty());
  int units = 0;
  for (const auto& handle : G().bossCard) {
    Card* cell = handle.get();
    ASSERT_NE(cell, nullptr);
    auto card = GameDateManager::Instance()->GetCardVo(cell->cardId);
    ASSERT_TRUE(card) << cell->cardId;
    EXPECT_EQ(static_cast<int>(cell->soldiers.size()), card->hero_num);
    for (const auto& s : cell->soldiers) {
      ASSERT_TRUE(s);
      EXPECT_FALSE(s->isBlue);
      ++units;
    }
  }
  // The units were counted through their cells, so equality also shows that the enemy list holds
  // no more units than the cells account for.
  EXPECT_EQ(static_cast<int>(ActorManager::Instance()->enemyList.size()), units);
}

}  // namespace
}  // namespace assettest
