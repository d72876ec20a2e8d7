// BasicSoldier: targets, the damage rule, cooldowns, reach and the hits its animations resolve.
#include <cmath>
#include <cstring>

#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "battle/SoldierMotion.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "game/Game.h"

namespace {

// A Puncture attack strikes everything within this many degrees of the attacker's facing.
constexpr float kPunctureAngle = 10.0f;

// Bit for bit: a turn computed from the same bits gives the same bits.
template <class T>
bool Same(const T& a, const T& b) {
  // Equal values with different bits, such as 0 and -0, count as different; that costs LookAtEnemy
  // one needless turn and nothing more. T must be plain data without padding, whose bytes would be
  // compared too.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Measures between node positions, height included, and counts a target exactly at the limit as in
// reach.
bool Within(const engine::Node* a, const engine::Node* b, double reach) {
  return static_cast<double>(engine::Distance(a->position(), b->position())) <= reach;
}

}  // namespace

// ---- targets and aim bookkeeping

void BasicSoldier::SetTarget(BasicSoldier* soldier) {
  // The handle is set first because LookAtEnemy reads it. A null soldier clears the target but
  // still requests the move state.
  targetEnemy = soldier ? soldier->handle<BasicSoldier>() : engine::Handle<BasicSoldier>{};
  if (soldier) soldier->BeAim(this);
  LookAtEnemy();
  SetState(SOLDIER_STATE_MOVE);
}

// Counts the aimer by its own attack type, not by this unit's, and does not test the limit; CanAim
// answers that beforehand.
void BasicSoldier::BeAim(const BasicSoldier* soldier) {
  if (soldier) aimVo.AddNum(soldier->IsFartype());
}

// With the limits of 3 near and 1 far set in InitSoldier, three melee aimers close the near
// places, while one ranged unit may still join.
bool BasicSoldier::CanAim(const BasicSoldier* soldier) const { return soldier && aimVo.CanAdd(soldier->IsFartype()); }

// Must be given a unit that was counted by BeAim, or the count drops below the real number of
// aimers.
void BasicSoldier::RmoveAimer(const BasicSoldier* soldier) {
  if (soldier) aimVo.ReduceNum(soldier->IsFartype());
}

bool BasicSoldier::IsFartype() const { return soldierVo && soldierVo->attack_type == AttackType::Remote; }

bool BasicSoldier::IsEnemyAlive() const {
  BasicSoldier* target = targetEnemy.get();
  return target && target->node()->ActiveInScene() && !target->IsDead();
}

// ---- damage

void BasicSoldier::BeAttacked(BasicSoldier* _attacker, bool isSkill) {
  if (!_attacker || !_attacker->soldierVo || !soldierVo) return;
  // Stored before SetHp, because this hit may be the fatal one and the dead state credits the kill
  // to attacker.
  attacker = _attacker->handle<BasicSoldier>();
  double base = isSkill ? (_attacker->skillVo ? _attacker->skillVo->attack : 0) : _attacker->soldierVo->attack;
  double power = 1;
  if (GameDateManager* date = GameDateManager::Instance())
    power = date->GetPowerBySoldierType(_attacker->soldierVo->soldier_type, soldierVo->soldier_type);
  // A unit with 100 hp hit for 20 at a power of 1.5 is left with 70. The result is not clamped, so
  // 10 hp would become -20. A skill hit from a unit without a skill takes nothing.
  SetHp(static_cast<float>(static_cast<double>(hp) - base * power));
  if (SoldierMotion* motion = node()->GetComponent<SoldierMotion>()) motion->Flash();
}

void BasicSoldier::SetHp(float value) {
  hp = value;
  RushHpInfo();
  if (hp <= 0) SetState(SOLDIER_STATE_DEAD);
}

// ---- cooldowns and reach

void BasicSoldier::UnpdateCd(float dt) {
  const BasicState* now = currentState.get();
  // attack_run stands still during the swing, so the cooldown counts from the swing's end: a 0.8
  // second clip and a 0.5 second cooldown put at least 1.3 seconds between two swings.
  if (now != attackState_) attack_run += dt;
  // For a skill attack_cd is a time to reach, not a rate as in the unit's record. Counting stops
  // once it is reached, so a charged skill no longer refreshes the bar.
  if (skillVo && now != skillState_ && skill_run < skillVo->attack_cd) {
    skill_run += dt;
    RushSkillInfo();
  }
}

bool BasicSoldier::AttackCdFinish() const { return attack_run >= attackCooldown_; }

bool BasicSoldier::CanAttack() const { return AttackCdFinish() && InAttackRange(); }

bool BasicSoldier::InAttackRange() const {
  BasicSoldier* target = targetEnemy.get();
  return target && soldierVo && Within(node(), target->node(), soldierVo->attack_range);
}

bool BasicSoldier::SkillCdFinish() const { return skillVo && skill_run >= skillVo->attack_cd; }

bool BasicSoldier::InSkillRange() const {
  BasicSoldier* target = targetEnemy.get();
  return skillVo && target && Within(node(), target->node(), skillVo->attack_range);
}

bool BasicSoldier::CanDoSkill() {
  if (!SkillCdFinish() || hp <= 0) return false;
  if (InSkillRange()) return true;
  // A spin strikes around the unit, so any enemy in reach will do; the other types depend on the
  // chosen target.
  if (skillVo->type != SkillType::XuanFengzhuan) return false;
  for (BasicSoldier* enemy : ActorManager::Instance()->GetEnemyAcList(this)) {
    if (Within(node(), enemy->node(), skillVo->attack_range)) {
      // This query can change the target: the skill state refuses to start without a live one, so
      // the enemy found takes its place.
      targetEnemy = enemy->handle<BasicSoldier>();
      LookAtEnemy();
      return true;
    }
  }
  return false;
}

void BasicSoldier::AttackOther() {
  if (CanAttack()) SetState(SOLDIER_STATE_ATTACK);
}

void BasicSoldier::DOSkill() {
  if (CanDoSkill()) SetState(SOLDIER_STATE_SKILL);
}

void BasicSoldier::MoveUpdate(float /*dt*/) {
  LookAtEnemy();
  BasicSoldier* target = targetEnemy.get();
  engine::NavAgent* agent = navMeshAgent.get();
  // Set again on each call, so the unit follows a target that moves.
  if (target && agent) agent->SetDestination(target->node()->position());
}

void BasicSoldier::LookAtEnemy() {
  if (!IsEnemyAlive()) return;
  engine::Node* self = node();
  const engine::Vec3 here = self->position();
  engine::Vec3 target = targetEnemy->node()->position();
  // Levelled to the unit's own height, so it turns without tilting up or down.
  target.y = here.y;
  // Two fighters standing still face each other every frame: when nothing the turn depends on
  // has moved since the last one, the unit already faces that way.
  engine::Node* parent = self->parent();
  const engine::Quat parentTurn = parent ? parent->rotation() : engine::Quat{};
  // The resulting rotation is compared too, so a unit turned by something else is turned back even
  // if nobody moved.
  if (facing_.valid && facing_.hasParent == (parent != nullptr) && Same(facing_.from, here) &&
      Same(facing_.to, target) && Same(facing_.parentTurn, parentTurn) && Same(facing_.result, self->localRotation()))
    return;
  self->LookAt(target);
  facing_ = {true, parent != nullptr, here, target, parentTurn, self->localRotation()};
}

// ---- hits resolved by the animations

void BasicSoldier::AnimationComplete(const std::string& clipName) {
  if (clipName == AnimationKey::Do_Attack) {
    if (IsEnemyAlive() && soldierVo) {
      // A ranged attack lands no hit here; its bullet was created earlier, by DoAttack.
      if (soldierVo->attack_type == AttackType::ShortRange) {
        targetEnemy->BeAttacked(this, false);
      } else if (soldierVo->attack_type == AttackType::Puncture) {
        for (BasicSoldier* enemy : ActorManager::Instance()->GetEnemyAcList(this)) {
          if (!Within(node(), enemy->node(), soldierVo->attack_range)) continue;
          // With a range of 5, an enemy 4 away at 8 degrees is struck, and one at 15 degrees is
          // passed over.
          if (MathUtils::GetAngle(*node(), *enemy->node()) > kPunctureAngle) continue;
          enemy->BeAttacked(this, false);
        }
      }
    }
    // A unit killed before its swing ended keeps its pending death.
    if (hp > 0) SetState(SOLDIER_STATE_WATCH);
  } else if (clipName == AnimationKey::Do_Dead) {
    RemoveHeroInfo();
    node()->SetActive(false);
    ActorManager* actors = ActorManager::Instance();
    // The unit left the registry on entering the dead state, so the battle can end with the clip
    // of the last one to fall.
    if (actors->GetAliveNum(true) == 0 || actors->GetAliveNum(false) == 0) {
      if (Game* game = Game::instance) game->GameOver();
    }
  }
}

void BasicSoldier::DoAttack() {
  if (Game* game = Game::instance) game->CreatBulletSingleton(this);
}
