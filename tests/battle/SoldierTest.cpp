/*
 * Checks how units are created, take their values and are tracked by side, and which enemy line-up
 * a level brings. A unit joins the ActorManager registry as it is created, but its configured hit
 * points arrive later: the first frame brings it to its init state and the second to idle. Tests
 * that depend on a state therefore run frames in between. The registry is reached through one
 * shared instance, so a test either clears it or compares with a count taken beforehand.
 */
#include <gtest/gtest.h>

#include "battle/ActorManager.h"
#include "config/GameDateManager.h"
#include "game/GameFixture.h"

namespace gametest {
namespace {

class SoldierTest : public GameTest {
 protected:
  // The height of 5 is there to be dropped: creation puts the unit at local height 0. Without a
  // parent given, red units go under soldierParent_b too.
  BasicSoldier* Make(const std::string& kind, bool isBlue, engine::Node* parent = nullptr) {
    return G().CreatSoldierSingleton(kind, {3, 5, 4}, isBlue, parent ? parent : G().soldierParent_b.get());
  }
  ActorManager& Actors() { return *ActorManager::Instance(); }
};

TEST_F(SoldierTest, RedUnitsTakeTheirClassVariantInTheirOwnFolder) {
  struct Case {
    const char* path;
    bool blue;
    const char* expect;
  };
  // A red unit whose file name contains a class name gets that class's red model: the folder is
  // kept, "red" is added and the whole file name is replaced, so "units/elite_qishi_captain"
  // becomes "units/red/qishilv2". Blue units and names without a class, such as the boss, keep
  // their path.
  for (const Case& c : {Case{"Perfabs/soldier/qishi", false, "Perfabs/soldier/red/qishilv2"},
                        Case{"Perfabs/soldier/dunbing", false, "Perfabs/soldier/red/dunbinglv6"},
                        Case{"Perfabs/soldier/qishi", true, "Perfabs/soldier/qishi"},
                        Case{"Perfabs/boss/boss_golem", false, "Perfabs/boss/boss_golem"},
                        Case{"units/elite_qishi_captain", false, "units/red/qishilv2"}})
    EXPECT_EQ(G().SoldierTemplatePath(c.path, c.blue), c.expect) << c.path;
}

TEST_F(SoldierTest, CreationPlacesTheUnitOnItsParentAtGroundHeightAndRegistersIt) {
  engine::Node* parent = scene->CreateNode("holder", G().node());
  // With the parent moved and turned, local and world positions differ. The unit must reach the
  // requested x and z in world space, while its height is 0 relative to the parent.
  parent->SetPosition({1, 2, 3});
  parent->SetEulerAngles({0, 180, 0});
  const size_t reds = Actors().enemyList.size();
  BasicSoldier* unit = Make("qishi_3", false, parent);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->node()->parent(), parent);
  EXPECT_FLOAT_EQ(unit->node()->localPosition().y, 0);
  EXPECT_NEAR(unit->node()->position().x, 3, 1e-4);
  EXPECT_NEAR(unit->node()->position().z, 4, 1e-4);
  EXPECT_NEAR(unit->node()->eulerAngles().y, 180, 1e-3) << "it faces the way its parent faces";
  EXPECT_EQ(unit->node()->name(), "qishilv2") << "the red model";
  EXPECT_EQ(Actors().enemyList.size(), reds + 1);
  EXPECT_FALSE(unit->isBlue);
  EXPECT_NEAR(unit->node()->localScale().x, 1.12, 1e-5) << "the kind's scale";
  scene->Destroy(unit->node());
  // The registry is looked at only after a frame has passed since the destruction.
  Frames(1);
  EXPECT_EQ(Actors().enemyList.size(), reds) << "a destroyed unit leaves the registry";
}

TEST_F(SoldierTest, InitThenIdleTakesTheKindsValuesAndSwitchesNavigationOnWhenLeavingIdle) {
  BasicSoldier* unit = Make("gongjianshou_3", true);
  ASSERT_NE(unit, nullptr);
  auto vo = GameDateManager::Instance()->GetSoldierVo("gongjianshou_3");
  EXPECT_FLOAT_EQ(unit->hp, 100) << "before its first frame";
  // The configured attack_cd works as a rate, and the wait is its inverse: a value of 2 would give
  // 0.5.
  EXPECT_FLOAT_EQ(unit->AttackCooldown(), static_cast<float>(1.0 / vo->attack_cd));
  EXPECT_FLOAT_EQ(unit->move_speed, static_cast<float>(vo->move_speed * 1.5));
  ASSERT_TRUE(unit->weaponObj) << "a ranged kind fires from attackPos";
  EXPECT_EQ(unit->weaponObj->name(), "attackPos");
  ASSERT_TRUE(unit->navMeshAgent);
  engine::Node* quality = unit->node()->FindChild("quality");
  ASSERT_NE(quality, nullptr);
  EXPECT_TRUE(quality->activeSelf());
  EXPECT_EQ(quality->GetComponent<engine::MeshRenderer>()->material.mainTexture,
            "Texture/material/quality" + std::to_string(vo->quality));

  Frames(1);
  EXPECT_TRUE(unit->IsState(BasicSoldier::SOLDIER_STATE_INIT));
  EXPECT_FLOAT_EQ(unit->hp, static_cast<float>(vo->hp));
  // Navigation stays off through both init and idle.
  EXPECT_FALSE(unit->navMeshAgent->enabled());
  Frames(1);
  EXPECT_TRUE(unit->IsState(BasicSoldier::SOLDIER_STATE_IDLE));
  EXPECT_EQ(unit->animator->currentState(), "idle");
  EXPECT_FALSE(unit->navMeshAgent->enabled());
  // Leaving idle switches the agent on, for the battle's first watch.
  unit->GetState(BasicSoldier::SOLDIER_STATE_IDLE)->Exit();
  // Exit was called on the state object itself, with no change of state, so the switch hangs on
  // leaving idle and not on the state that follows.
  EXPECT_TRUE(unit->navMeshAgent->enabled());
}

TEST_F(SoldierTest, QualityOneHidesTheMarkerAndMeleeKindsHaveNoLaunchPoint) {
  BasicSoldier* unit = Make("daobing_1", true);
  ASSERT_NE(unit, nullptr);
  EXPECT_FALSE(unit->node()->FindChild("quality")->activeSelf());
  EXPECT_FALSE(unit->weaponObj);
  EXPECT_FALSE(unit->skillVo) << "no active skill";
}

TEST_F(SoldierTest, TheRegistryCountsSidesFiltersTheFallenAndIgnoresUnknownStates) {
  // Empties the registry first, so the counts below cover just the three units made here.
  Actors().Clear();
  BasicSoldier* blue = Make("daobing_1", true);
  BasicSoldier* red1 = Make("daobing_1", false);
  BasicSoldier* red2 = Make("qiangbing_1", false);
  EXPECT_EQ(Actors().GetAliveNum(true), 1);
  EXPECT_EQ(Actors().GetAliveNum(false), 2);
  // The two queries differ on purpose of use: the target list drops a unit as soon as its hit
  // points are gone, while the side count still includes it.
  red1->hp = 0;
  auto targets = Actors().GetEnemyAcList(blue);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0], red2);
  EXPECT_EQ(Actors().GetAliveNum(false), 2) << "counted until its dead state begins";
  EXPECT_EQ(Actors().GetEnemyAcList(red2), std::vector<BasicSoldier*>{blue});
  // Two frames bring the units through init to idle, the state that the unknown name must leave
  // unchanged.
  Frames(2);
  Actors().SetAllSoldierState("NO_SUCH_STATE");
  Frames(1);
  EXPECT_TRUE(blue->IsState(BasicSoldier::SOLDIER_STATE_IDLE));
  Actors().RemoveSoldier(blue);
  Actors().RemoveSoldier(blue);  // not there any more: ignored
  EXPECT_EQ(Actors().GetAliveNum(true), 0);
  Actors().PauseAll();
  EXPECT_TRUE(red2->IsPause());
  Actors().ResumAll();
  EXPECT_FALSE(red2->IsPause());
  Actors().Clear();
  EXPECT_EQ(Actors().GetAliveNum(false), 0);
}

TEST_F(SoldierTest, TintingMultipliesTheBodysOwnColour) {
  BasicSoldier* unit = Make("daobing_1", true);
  // Copied before any tint, as the material's colour is overwritten by the calls below.
  const engine::Color own = unit->myMaterial->material.color;
  unit->SetSoldierColor(engine::Color::Red());
  EXPECT_EQ(unit->myMaterial->material.color, own * engine::Color::Red());
  // White multiplies by one, so the own colour returns exactly. That holds only if each tint
  // starts from the own colour and not from the last result, which would still be red.
  unit->SetSoldierColor(engine::Color::White());
  EXPECT_EQ(unit->myMaterial->material.color, own);
}

TEST_F(SoldierTest, TheEnemyLineUpOfTheLevelStandsOppositeAndAboveTheLastFightsTheLast) {
  ASSERT_FALSE(G().bossCard.empty());
  for (auto& cell : G().bossCard) {
    EXPECT_FALSE(cell->isUser);
    EXPECT_EQ(cell->cardId, cell->node()->name()) << "a line-up cell holds the card it is named after";
    for (auto& unit : cell->soldiers) EXPECT_FALSE(unit->isBlue);
  }
  // Written straight into the profile, five past the last level; GameOnInit must then fall back to
  // the last level that exists.
  Profile().gameLevel = DEFINE::GAME_LEVEL_LIMIT + 5;  // only the console gets here
  G().GameOnInit();
  ASSERT_TRUE(G().currentGameLevel);
  EXPECT_EQ(G().currentGameLevel->name(), "level_" + std::to_string(DEFINE::GAME_LEVEL_LIMIT));
}

}  // namespace
}  // namespace gametest
