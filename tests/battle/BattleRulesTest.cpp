// The battle's rules on units placed by hand: target search, the damage rule, cooldowns, the
// dead state that nothing replaces, the skill test of the watch state, the four skills and the
// guards on odd configuration values.
#include <cmath>

#include "battle/BasicStateDoSkill.h"
#include "battle/BasicStateWatch.h"
#include "battle/BattleFixture.h"
#include "battle/Bullet.h"
#include "battle/SoldierMotion.h"
#include "battle/UnitTemplateCheck.h"
#include "board/Card.h"
#include "config/KeyCodes.h"
#include "engine/animation/Animator.h"
#include "engine/resources/Resources.h"
#include "profile/UserDBManager.h"
#include "ui/BtnHeroItem.h"
#include "ui/HeroInfoItem.h"
#include "ui/PerfabManager.h"

namespace battletest {
namespace {

// Checks single rules by writing to units directly instead of playing a battle through. Each test
// begins on an emptied field, places units by hand, sets their target, counters or hit points,
// asks for a state and steps an exact number of frames. A requested state is entered on a later
// frame, so the tests read GetNextStateName right after a request and IsState once frames have
// run. Configuration edits come before the units that depend on them are created. Most tests never
// start the battle, as units run their states without it.
class BattleRulesTest : public BattleTest {
 protected:
  // The base set-up has to come first, since emptying the field needs the booted game with its
  // board, containers and line-up.
  void SetUp() override {
    BattleTest::SetUp();
    EmptyField();
  }
  BasicStateWatch& Watch(BasicSoldier* u) {
    // The cast is unchecked and relies on the unit keeping a BasicStateWatch under this state
    // name.
    return *static_cast<BasicStateWatch*>(u->GetState(BasicSoldier::SOLDIER_STATE_WATCH));
  }
  // The unit searches as its watch state does (its target is counted as aimed at).
  BasicSoldier* Search(BasicSoldier* u) {
    Watch(u).FindNewTarget();
    return u->targetEnemy.get();
  }
};

TEST_F(BattleRulesTest, TheSearchTakesTheNearestOfThePreferredKindThatHasRoomThenARandomNearOne) {
  struct Case {
    const char* name;
    const char* searcher;                                // kind of the searching blue unit at (10, 0)
    std::vector<std::pair<const char*, float>> enemies;  // kind and z of red units at x 10
    std::vector<int> aimedAlready;                       // far attackers already on each enemy
    int expect;                                          // index into enemies
  };
  const std::vector<Case> cases = {
      // A melee unit prefers melee enemies over a nearer archer.
      {"melee prefers melee", "daobing_1", {{"gongjianshou_1", 2}, {"daobing_1", 5}}, {0, 0}, 1},
      // ...and takes the nearest archer when only archers stand.
      {"melee falls back to far", "daobing_1", {{"gongjianshou_1", 6}, {"gongjianshou_1", 3}}, {0, 0}, 1},
      // An archer prefers archers, and passes over one that has its far attacker.
      {"far skips a full target", "gongjianshou_1", {{"gongjianshou_1", 3}, {"gongjianshou_1", 6}}, {1, 0}, 1},
      // Both full: n = 2 gives index 0 of the nearer half, the nearest.
      {"all full: the nearest", "gongjianshou_1", {{"gongjianshou_1", 6}, {"gongjianshou_1", 3}}, {1, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Units of the previous case would otherwise remain as possible targets and change the result.
    EmptyField();
    std::vector<BasicSoldier*> reds;
    // The red units are created without frames of their own; the two frames run for the searching
    // unit afterwards take the whole scene through init and idle.
    for (auto& [kind, z] : c.enemies) reds.push_back(Unit(kind, false, 10, z, false));
    BasicSoldier* me = Unit(c.searcher, true, 10, 0);
    // Written after the settling frames and just before the search. In the second archer case the
    // enemy at z 3 already has 1 far attacker and is full, so the search goes on to the one at z
    // 6, index 1.
    for (size_t i = 0; i < reds.size(); ++i) reds[i]->aimVo.farNum = c.aimedAlready[i];
    ASSERT_EQ(Search(me), reds[static_cast<size_t>(c.expect)]);
    // Finding a target also requests the move state. No frame has run since, so it can only be
    // seen as the next state.
    EXPECT_TRUE(me->GetNextStateName() == BasicSoldier::SOLDIER_STATE_MOVE);
  }
}

TEST_F(BattleRulesTest, FourMeleeUnitsShareOneEnemyAndTheCountsFallWhenAnAttackerDies) {
  BasicSoldier* red = Unit("daobing_1", false, 10, 6, false);
  std::vector<BasicSoldier*> blues;
  // The four stand at x 8, 9, 10 and 11. Settling is left out so that all five units share the two
  // frames that follow.
  for (int i = 0; i < 4; ++i) blues.push_back(Unit("daobing_1", true, 8.0f + static_cast<float>(i), 0, false));
  Frames(2);
  // Each search adds its unit to the target's count of near attackers, so the order matters: the
  // fourth finds the enemy already full, yet still gets it because no other is there.
  for (BasicSoldier* b : blues) EXPECT_EQ(Search(b), red);
  EXPECT_EQ(red->aimVo.nearNum, 4) << "three by the count rule, the fourth by the random pick";
  blues[0]->SetHp(0);
  // The dead state begins in this frame and gives up the fallen unit's place, bringing the count
  // from 4 to 3.
  Frames(1);
  EXPECT_EQ(red->aimVo.nearNum, 3);
  EXPECT_EQ(Actors().GetAliveNum(true), 3);
}

TEST_F(BattleRulesTest, WithNoLivingEnemyAUnitWins) {
  BasicSoldier* blue = Unit("daobing_1", true, 10, 0);
  BasicSoldier* red = Unit("daobing_1", false, 10, 4);
  // Written to the field instead of through SetHp, so no death is requested. The search has to
  // reject the unit by its hit points and not by its state.
  red->hp = 0;  // at 0 but not yet dead: no longer a target
  Watch(blue).FindNewTarget();
  Frames(1);
  EXPECT_TRUE(blue->IsState(BasicSoldier::SOLDIER_STATE_WIN));
}

TEST_F(BattleRulesTest, AHitTakesTheAttackTimesTheClassMultiplierAndCreditsTheLastAttacker) {
  BasicSoldier* red = Unit("dunbing_1", false, 10, 4);
  BasicSoldier* a = Unit("daobing_1", true, 10, 0);
  BasicSoldier* b = Unit("qiangbing_1", true, 11, 0);
  const float full = red->hp;
  // The multiplier is looked up with the attacker's class first and the target's second.
  const double power = GameDateManager::Instance()->GetPowerBySoldierType("daobing", "dunbing");
  red->BeAttacked(a, false);
  // With false as the second argument the damage comes from the unit's ordinary attack value,
  // times the class multiplier.
  EXPECT_FLOAT_EQ(red->hp, static_cast<float>(full - a->soldierVo->attack * power));
  EXPECT_EQ(red->attacker.get(), a);
  EXPECT_TRUE(red->node()->GetComponent<SoldierMotion>()->IsFlashing()) << "a hit flashes";
  red->BeAttacked(b, false);
  EXPECT_EQ(red->attacker.get(), b);
  // A hit on a unit already at 0 lowers it further and changes the credit, but it dies once.
  red->SetHp(0);
  red->BeAttacked(a, false);
  EXPECT_LT(red->hp, 0);
  EXPECT_EQ(red->attacker.get(), a);
  // Read after all the hits and before the frame in which the unit dies, so the difference is what
  // the death itself pays.
  const int gold = Profile().gold;
  Frames(1);
  EXPECT_TRUE(red->IsState(BasicSoldier::SOLDIER_STATE_DEAD));
  EXPECT_EQ(Profile().gold, gold + red->soldierVo->add_gold) << "a red death drops its gold once";
  // The kill counts for the class of the last attacker. The spear unit hit in between, but the
  // sword unit struck last.
  EXPECT_EQ(Profile().playerVo.GetSoldierKiller("daobing"), 1);
}

TEST_F(BattleRulesTest, CooldownsRunOnlyWhereTheyShouldAndAZeroRateNeverAttacks) {
  EditConfig([](nlohmann::json& c) {
    // The configured value is a rate in attacks per second: 2.0 gives a cooldown of 1 / 2.0 = 0.5
    // seconds, and 0 gives an infinite one.
    Record(c, "soldier_data", "daobing_1")["attack_cd"] = 2.0;
    Record(c, "soldier_data", "dunbing_1")["attack_cd"] = 0;
  });
  BasicSoldier* fast = Unit("daobing_1", true, 10, 0);
  BasicSoldier* never = Unit("dunbing_1", true, 12, 0);
  EXPECT_FLOAT_EQ(fast->AttackCooldown(), 0.5f);
  EXPECT_TRUE(std::isinf(never->AttackCooldown()));
  // Even a counter of a million seconds stays below an infinite cooldown, so no amount of waiting
  // makes this unit attack.
  never->attack_run = 1e6f;
  EXPECT_FALSE(never->AttackCdFinish());
  // In idle no cooldown runs; in watch the counter rises; in attack it holds.
  Frames(10);
  EXPECT_FLOAT_EQ(fast->attack_run, 0);
  // Called by hand, the update adds exactly the time it is given, which shows that the counter
  // stood still before because idle does not call it.
  fast->UnpdateCd(0.25f);
  EXPECT_FLOAT_EQ(fast->attack_run, 0.25f);
}

TEST_F(BattleRulesTest, TheEndOfTheBattleNeverReplacesADeathSoAMutualWipeIsAWin) {
  BasicSoldier* blue = Unit("daobing_1", true, 10, 0);
  BasicSoldier* red = Unit("daobing_1", false, 10, 1);
  // This test needs a running battle, because the verdict checked at the end is reached only
  // through one.
  StartBattle();
  // Both fall between their updates; the end of the battle asks every unit to win.
  blue->SetHp(0);
  red->SetHp(0);
  // Both deaths are already requested when every unit is asked to win. The later request must not
  // replace them, or the units would celebrate at 0 hit points and never count as fallen.
  Actors().SetAllSoldierState(BasicSoldier::SOLDIER_STATE_WIN);
  EXPECT_EQ(blue->GetNextStateName(), BasicSoldier::SOLDIER_STATE_DEAD);
  Frames(1);
  EXPECT_TRUE(blue->IsState(BasicSoldier::SOLDIER_STATE_DEAD));
  EXPECT_TRUE(red->IsState(BasicSoldier::SOLDIER_STATE_DEAD));
  ASSERT_TRUE(PlayUntil([this] { return G().battleVerdict != BattleVerdict::Undecided; }, 3));
  EXPECT_EQ(G().battleVerdict, BattleVerdict::Won);
}

TEST_F(BattleRulesTest, WatchUsesASkillForRedUnitsAndForBlueOnesOnlyInAutomaticMode) {
  struct Case {
    bool blue, autoSkill, expectSkill;
  };
  // A red unit ignores the player's setting, so it is expected to use its skill with automatic
  // mode off; a blue one follows the setting both ways.
  for (Case c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "blue " << c.blue << " auto " << c.autoSkill);
    EmptyField();
    if (Profile().autoSkill != c.autoSkill) Profile().SetAutoSkill();
    BasicSoldier* hero = Unit("hero_knight", c.blue, 10, 0);
    BasicSoldier* enemy = Unit("dunbing_1", !c.blue, 10, 2.5f);
    hero->SetTarget(enemy);
    hero->skill_run = static_cast<float>(hero->skillVo->attack_cd);
    // With the attack counter at 0 the ordinary attack is not ready, which leaves the skill as the
    // only action the watch state could choose.
    hero->attack_run = 0;
    hero->SetState(BasicSoldier::SOLDIER_STATE_WATCH);
    Frames(2);
    // Either sign is accepted because a charge is over quickly: after two frames the unit may
    // still be in the skill state or have left it with its counter started over.
    EXPECT_EQ(hero->IsState(BasicSoldier::SOLDIER_STATE_SKILL) || hero->skill_run < hero->skillVo->attack_cd,
              c.expectSkill);
  }
}

TEST_F(BattleRulesTest, AManualHeroWithAReadySkillKeepsWalkingAndKeepsItsButton) {
  if (Profile().autoSkill) Profile().SetAutoSkill();
  BasicSoldier* hero = Unit("hero_knight", true, 10, 0);
  BasicSoldier* enemy = Unit("dunbing_1", false, 10, 3.5f);  // in skill reach (4), out of attack reach
  // The button is taken from the pool and bound to the hero by hand, as no battle start has made
  // one for it here.
  BtnHeroItem* button = PerfabManager::Instance()->GetBtnHeroSkill();
  button->InitItem(hero);
  hero->SetTarget(enemy);
  hero->skill_run = static_cast<float>(hero->skillVo->attack_cd);
  const float startZ = hero->node()->position().z;
  Frames(30);
  // These are the three states of ordinary fighting. The ready skill must not hold the hero in
  // place or start by itself in manual mode.
  EXPECT_TRUE(hero->IsState(BasicSoldier::SOLDIER_STATE_MOVE) || hero->IsState(BasicSoldier::SOLDIER_STATE_WATCH) ||
              hero->IsState(BasicSoldier::SOLDIER_STATE_ATTACK));
  EXPECT_GT(hero->node()->position().z, startZ + 0.5f) << "it walks on towards its target";
  EXPECT_TRUE(button->node()->activeSelf()) << "the skill is ready in manual mode";
  button->DoSkillClick();
  Frames(1);
  // The skill may already have ended within the frame, so a counter back at 0 counts as proof of
  // use as well.
  EXPECT_TRUE(hero->IsState(BasicSoldier::SOLDIER_STATE_SKILL) || hero->skill_run == 0);
  EXPECT_FALSE(button->node()->activeSelf()) << "hidden once the skill began";
}

TEST_F(BattleRulesTest, AButtonPressOutOfReachLeavesTheSkillReadyAndTheButtonUp) {
  if (Profile().autoSkill) Profile().SetAutoSkill();
  BasicSoldier* hero = Unit("hero_knight", true, 10, 0);
  // Nine units away, well outside the skill's reach of 4, so the press has to be refused.
  BasicSoldier* enemy = Unit("dunbing_1", false, 10, 9);
  BtnHeroItem* button = PerfabManager::Instance()->GetBtnHeroSkill();
  button->InitItem(hero);
  hero->SetTarget(enemy);
  hero->skill_run = static_cast<float>(hero->skillVo->attack_cd);
  // One frame lets the button notice the ready skill before it is pressed.
  Frames(1);
  button->DoSkillClick();
  Frames(1);
  EXPECT_FALSE(hero->IsState(BasicSoldier::SOLDIER_STATE_SKILL));
  EXPECT_TRUE(hero->SkillCdFinish());
  EXPECT_TRUE(button->node()->activeSelf());
}

TEST_F(BattleRulesTest, ASkillWhoseTargetIsGoneDoesNothingAndKeepsItsCooldown) {
  BasicSoldier* hero = Unit("hero_knight", false, 10, 0);  // charge: its hit would come on exit
  BasicSoldier* enemy = Unit("dunbing_1", true, 10, 2);
  hero->SetTarget(enemy);
  hero->skill_run = static_cast<float>(hero->skillVo->attack_cd);
  enemy->SetHp(0);
  Frames(1);  // the enemy's dead state begins
  // Taken after the death has begun, so that only a hit from the skill could change it.
  const float hp = enemy->hp;
  hero->SetState(BasicSoldier::SOLDIER_STATE_SKILL);
  // Enough frames to enter the state, reach the frame on which a charge would strike, and leave
  // again.
  Frames(3);
  EXPECT_FALSE(hero->IsState(BasicSoldier::SOLDIER_STATE_SKILL));
  EXPECT_TRUE(hero->SkillCdFinish()) << "the skill was not used";
  EXPECT_FLOAT_EQ(enemy->hp, hp) << "no exit hit";
}

TEST_F(BattleRulesTest, TheFourSkillsDoWhatTheirTypesSay) {
  // ShanXian: one unit from the target, never on its negative-x side.
  for (int i = 0; i < 20; ++i) {
    // The landing is tried twenty times on a fresh field, because a single landing could not show
    // that a side is never chosen.
    EmptyField();
    BasicSoldier* blade = Unit("hero_blade", true, 10, 0);
    BasicSoldier* enemy = Unit("dunbing_1", false, 12, 6);
    blade->SetTarget(enemy);
    blade->skill_run = static_cast<float>(blade->skillVo->attack_cd);
    blade->SetState(BasicSoldier::SOLDIER_STATE_SKILL);
    Frames(1);
    engine::Vec3 d = blade->node()->position() - enemy->node()->position();
    // Measured on the ground plane only; a difference in height does not count towards the
    // distance of 1.
    ASSERT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 1.0f, 1e-3f);
    ASSERT_GE(d.x, -1e-4f);
  }
  // ChongFeng: one skill hit, on the frame after it began.
  EmptyField();
  BasicSoldier* knight = Unit("hero_knight", true, 10, 0);
  BasicSoldier* target = Unit("dunbing_6", false, 10, 2);
  knight->SetTarget(target);
  knight->skill_run = static_cast<float>(knight->skillVo->attack_cd);
  const float before = target->hp;
  knight->SetState(BasicSoldier::SOLDIER_STATE_SKILL);
  Frames(1);
  // The charge has begun but not yet struck. A hit in the same frame as the start would break the
  // timing this fixes.
  EXPECT_FLOAT_EQ(target->hp, before);
  Frames(1);
  const double power = GameDateManager::Instance()->GetPowerBySoldierType(knight->soldierVo->soldier_type, "dunbing");
  // A skill hit uses the skill's own attack value in place of the unit's, with the same class
  // multiplier.
  EXPECT_FLOAT_EQ(target->hp, static_cast<float>(before - knight->skillVo->attack * power));
  EXPECT_FALSE(knight->SkillCdFinish());

  // XuanFengzhuan: nothing before do_attack_time, then a hit per frame on everyone in reach.
  EmptyField();
  BasicSoldier* whirl = Unit("hero_whirl", true, 10, 0);
  // The two near units stand 1 and about 1.41 from the whirling hero and the far one 8 away, so
  // reach alone separates them.
  BasicSoldier* near1 = Unit("dunbing_6", false, 11, 0);
  BasicSoldier* near2 = Unit("dunbing_6", false, 9, 1);
  BasicSoldier* far = Unit("dunbing_6", false, 10, 8);
  whirl->SetTarget(near1);
  whirl->skill_run = static_cast<float>(whirl->skillVo->attack_cd);
  // Also used for the arrow rain below: all these targets are of the same kind and start with the
  // same hit points.
  const float full = near1->hp;
  whirl->SetState(BasicSoldier::SOLDIER_STATE_SKILL);
  // Stops a tenth of a second short of the first hit, which leaves room for rounding to whole
  // frames.
  Wait(static_cast<float>(whirl->skillVo->do_attack_time) - 0.1f);
  EXPECT_FLOAT_EQ(near1->hp, full);
  ASSERT_TRUE(PlayUntil([&] { return !whirl->IsState(BasicSoldier::SOLDIER_STATE_SKILL); }, 5));
  // The bound equals ten hits at half strength. It does not fix the exact number of frames but
  // rules out a skill that strikes only once or a few times.
  EXPECT_LT(near1->hp, full - 10 * whirl->skillVo->attack * 0.5);
  EXPECT_LT(near2->hp, full);
  EXPECT_FLOAT_EQ(far->hp, full);

  // JianYu: lands once the unit's own effect has finished, around the target.
  EmptyField();
  BasicSoldier* ranger = Unit("hero_ranger", true, 10, 0);
  BasicSoldier* hit = Unit("dunbing_6", false, 10, 5);
  // About 1.41 from the target and so inside the impact, while the next unit, 6 away, has to stay
  // outside. The reach is measured from the target, not from the ranger.
  BasicSoldier* beside = Unit("dunbing_6", false, 11, 6);
  BasicSoldier* away = Unit("dunbing_6", false, 16, 5);
  ranger->SetTarget(hit);
  ranger->skill_run = static_cast<float>(ranger->skillVo->attack_cd);
  ranger->SetState(BasicSoldier::SOLDIER_STATE_SKILL);
  Frames(3);
  EXPECT_TRUE(ranger->IsState(BasicSoldier::SOLDIER_STATE_SKILL)) << "the effect still plays";
  EXPECT_FLOAT_EQ(hit->hp, full);
  ASSERT_TRUE(PlayUntil([&] { return !ranger->IsState(BasicSoldier::SOLDIER_STATE_SKILL); }, 5));
  EXPECT_LT(hit->hp, full);
  EXPECT_LT(beside->hp, full);
  EXPECT_FLOAT_EQ(away->hp, full);
}

TEST_F(BattleRulesTest, SkillStatesEndEvenWhenTheConfigurationWouldKeepThemForEver) {
  EditConfig([](nlohmann::json& c) {
    // A spin with no duration must still finish by itself; otherwise the unit would stay in the
    // skill state for good.
    Record(c, "skill_data", "skill_whirlwind")["skill_time"] = 0;
    Record(c, "skill_data", "skill_charge")["type"] = 9;  // no such skill type
  });
  // Opened after the edit and before the units are made, so the message about the unknown type
  // must come from creating the knight.
  engine::LogCapture log;
  BasicSoldier* whirl = Unit("hero_whirl", true, 10, 0);
  BasicSoldier* knight = Unit("hero_knight", true, 12, 0);
  BasicSoldier* enemy = Unit("dunbing_6", false, 10, 1);
  EXPECT_TRUE(log.ContainsSubstring("skill skill_charge of hero_knight has an unknown type 9"));
  EXPECT_FALSE(knight->skillVo) << "a skill the battle cannot perform is no skill";
  whirl->SetTarget(enemy);
  whirl->skill_run = static_cast<float>(whirl->skillVo->attack_cd);
  whirl->SetState(BasicSoldier::SOLDIER_STATE_SKILL);
  Frames(3);
  EXPECT_FALSE(whirl->IsState(BasicSoldier::SOLDIER_STATE_SKILL));
}

TEST_F(BattleRulesTest, APunctureHitsTheLineInFrontAndNothingBesideOrBehind) {
  BasicSoldier* spear = Unit("qiangbing_6", true, 10, 0);
  BasicSoldier* front = Unit("dunbing_6", false, 10, 1);
  BasicSoldier* inLine = Unit("dunbing_6", false, 10.05f, 1.6f);
  // It is about 1.26 from the spear, nearer than the 1.6 of the unit in line, so only its sideways
  // distance of 1.2 can spare it.
  BasicSoldier* beside = Unit("dunbing_6", false, 11.2f, 0.4f);
  BasicSoldier* behind = Unit("dunbing_6", false, 10, -1);
  // Assigned to the field directly, which aims the unit without sending it off to walk or attack
  // by itself.
  spear->targetEnemy = front->handle<BasicSoldier>();
  // The puncture follows the direction the unit faces, so it has to be turned towards its target
  // before the blow.
  spear->LookAtEnemy();
  const float full = front->hp;
  // Guards the set-up: if the configured reach dropped below 1.6, the second unit would be missed
  // for a reason unrelated to the line.
  ASSERT_LE(1.6, spear->soldierVo->attack_range);
  // Calls the end of the swing by hand, which deals the blow without playing the animation.
  spear->AnimationComplete("attack");
  EXPECT_LT(front->hp, full);
  EXPECT_LT(inLine->hp, full);
  EXPECT_FLOAT_EQ(beside->hp, full);
  EXPECT_FLOAT_EQ(behind->hp, full);
}

TEST_F(BattleRulesTest, AMeleeSwingOnAFallenTargetDealsNothingAndAKilledSwingerStaysDying) {
  BasicSoldier* blue = Unit("daobing_1", true, 10, 0);
  BasicSoldier* red = Unit("daobing_1", false, 10, 1);
  blue->SetTarget(red);
  red->SetHp(0);
  Frames(1);
  blue->AnimationComplete("attack");  // the target died during the swing
  EXPECT_EQ(blue->GetNextStateName(), BasicSoldier::SOLDIER_STATE_WATCH);
  blue->SetHp(0);
  // The end of a swing normally asks for the watch state, as above. Here the unit's own death is
  // already requested and must stand.
  blue->AnimationComplete("attack");
  EXPECT_EQ(blue->GetNextStateName(), BasicSoldier::SOLDIER_STATE_DEAD);
}

TEST_F(BattleRulesTest, BulletsFlyTheArcHitAndAreReusedShotAfterShot) {
  BasicSoldier* archer = Unit("gongjianshou_6", true, 10, 0);
  // Placed at exactly the full attack range, because the flight time checked below is the whole
  // configured time only at that distance.
  BasicSoldier* target = Unit("dunbing_6", false, 10, static_cast<float>(archer->soldierVo->attack_range));
  archer->targetEnemy = target->handle<BasicSoldier>();  // aimed, but standing idle: no shots of its own
  // The count before the shot is also the index at which the new bullet will be found under its
  // parent.
  const size_t children = G().bulletParent->ChildCount();
  const float full = target->hp;
  G().CreatBulletSingleton(archer);
  ASSERT_EQ(G().bulletParent->ChildCount(), children + 1);
  Bullet* bullet = G().bulletParent->GetChild(children)->GetComponent<Bullet>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_NEAR(bullet->fly_time, bullet->bulletVo->time, 1e-3) << "a target at full reach takes the whole time";
  // Half-way it stands above the straight line between its ends.
  Wait(bullet->fly_time * 0.5f);
  // The average of the two ends is the half-way point of a straight flight; the arc has to pass at
  // least 0.3 above it.
  engine::Vec3 mid = (bullet->startPos + bullet->targetPos) * 0.5f;
  EXPECT_GT(bullet->node()->position().y, mid.y + 0.3f);
  ASSERT_TRUE(PlayUntil([&] { return !bullet->node()->activeSelf(); }, 3));
  EXPECT_LT(target->hp, full);
  EXPECT_NEAR(engine::Distance(bullet->node()->position(), bullet->targetPos), 0, 1e-3);
  // A thousand more shots of the kind, each fired once the last has landed, use the same object.
  for (int i = 0; i < 1000; ++i) {
    // Refilled before each shot so that the target never dies; a fallen target would end the
    // series early.
    target->hp = full;
    G().CreatBulletSingleton(archer);
    ASSERT_TRUE(PlayUntil([&] { return !bullet->node()->activeSelf(); }, 2)) << i;
  }
  EXPECT_EQ(G().bulletParent->ChildCount(), children + 1);
  EXPECT_EQ(Actors().GetBulletList(bullet->bulletVo->id)->size(), 1u);
  // Clearing drops the kind's list altogether, so the lookup then gives null and not an empty
  // list.
  Actors().Clear();
  EXPECT_EQ(Actors().GetBulletList(bullet->bulletVo->id), nullptr);
}

TEST_F(BattleRulesTest, ARangeBulletHitsEveryEnemyNearTheImpactAndNoneOfItsOwnSide) {
  BasicSoldier* mage = Unit("fashi_6", true, 10, 0);
  BasicSoldier* target = Unit("dunbing_6", false, 10, 4);
  BasicSoldier* near = Unit("dunbing_6", false, 10.8f, 4.2f);
  // Only 0.5 from the target, closer than the enemy at about 0.82 that must be hit, so nothing but
  // its side keeps it unharmed.
  BasicSoldier* friendNear = Unit("dunbing_6", true, 10.5f, 4);
  BasicSoldier* far = Unit("dunbing_6", false, 15, 4);
  mage->targetEnemy = target->handle<BasicSoldier>();
  const float full = target->hp;
  G().CreatBulletSingleton(mage);
  // A fixed wait long enough for the bullet to land, instead of watching the bullet object itself.
  Wait(3);
  EXPECT_LT(target->hp, full);
  EXPECT_LT(near->hp, full);
  EXPECT_FLOAT_EQ(friendNear->hp, full);
  EXPECT_FLOAT_EQ(far->hp, full);
}

TEST_F(BattleRulesTest, AShotWithoutABulletKindFiresNothingAndAMissingKindMakesNoUnit) {
  EditConfig([](nlohmann::json& c) { Record(c, "soldier_data", "gongjianshou_1")["bullet"] = "no_such_bullet"; });
  BasicSoldier* archer = Unit("gongjianshou_1", true, 10, 0);
  const size_t children = G().bulletParent->ChildCount();
  // Opened once the archer exists, so the missing bullet kind has to be reported by the shot and
  // not merely when the unit was created.
  engine::LogCapture log;
  G().CreatBulletSingleton(archer);
  EXPECT_EQ(G().bulletParent->ChildCount(), children);
  EXPECT_TRUE(log.ContainsSubstring("no_such_bullet"));
  // An unknown kind gives null instead of a half-made unit, so callers have to check the result.
  EXPECT_EQ(G().CreatSoldierSingleton("no_such_kind", {}, true, G().soldierParent_b.get()), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("no_such_kind"));
}

TEST_F(BattleRulesTest, UnitTemplatesNeedTheirFiveClipsAndEvents) {
  auto kind = GameDateManager::Instance()->GetSoldierVo("gongjianshou_1");
  // Instantiated straight from the resource and not through the game's unit creation, so that the
  // template can be damaged and checked by itself.
  engine::Node* model = engine::Resources::Instantiate(kind->perfab_path, *scene);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(UnitTemplateProblem(*model, *kind), "");
  auto* animator = model->GetComponentInChildren<engine::Animator>(true);
  for (auto& state : animator->states)
    if (state.name == "attack") state.events.erase(state.events.begin());  // the release event
  EXPECT_EQ(UnitTemplateProblem(*model, *kind), "no release event on \"attack\"");
  // Removes the last state, the "die" clip. The release event is still missing too, yet the clip
  // is what gets reported: clips are checked before events, and only the first problem is
  // returned.
  animator->states.pop_back();
  EXPECT_EQ(UnitTemplateProblem(*model, *kind), "no \"die\" clip");
}

TEST_F(BattleRulesTest, BarsGoBackToTheirPoolWhenTheirUnitsAreDestroyed) {
  PerfabManager* pool = PerfabManager::Instance();
  for (int round = 0; round < 5; ++round) {
    BasicSoldier* hero = Unit("hero_knight", true, 10, 0);
    ASSERT_TRUE(hero->heroInfoItem);
    // Destroyed while alive, so the bar has to return through the node's destruction and not
    // through the dead state.
    scene->Destroy(hero->node());
    Frames(1);
  }
  EXPECT_TRUE(pool->activeHeroInfo.empty());
  EXPECT_EQ(pool->unactiveHeroInfo.size(), 1u) << "one bar, used five times";
}

TEST_F(BattleRulesTest, ALevelWithoutItsLineUpFightsTheNearestOneAndLevelZeroTheFirst) {
  struct Case {
    int level;
    const char* expect;
  };
  // A null name stands for the last line-up, whose number is filled in from the level limit below.
  // Levels 0 and -7 both fall to the first.
  for (Case c : {Case{0, "level_1"}, Case{-7, "level_1"}, Case{DEFINE::GAME_LEVEL_LIMIT + 3, nullptr}}) {
    Profile().gameLevel = c.level;
    G().GameOnInit();
    ASSERT_TRUE(G().currentGameLevel);
    const std::string want = c.expect ? c.expect : "level_" + std::to_string(DEFINE::GAME_LEVEL_LIMIT);
    EXPECT_EQ(G().currentGameLevel->name(), want) << c.level;
  }
  EditConfig([](nlohmann::json& c) {
    auto& levels = c["level_config_data"];
    // Walks backwards so that erasing an entry moves only those already visited. The test runs
    // before the decrement: with three entries i takes 2, 1 and 0, then stops without the unsigned
    // index wrapping inside the body.
    for (size_t i = levels.size(); i-- > 0;)
      if (levels[i]["show_level"] == 3) levels.erase(i);
  });
  Profile().gameLevel = 3;
  G().GameOnInit();
  // With level 3 removed, its neighbours on both sides are one step away; the lower one is
  // expected.
  EXPECT_EQ(G().currentGameLevel->name(), "level_2");
}

}  // namespace
}  // namespace battletest
