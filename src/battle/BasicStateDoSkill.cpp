/*
 * Carries one use of the active skill from its start to its hits. Enter decides whether the skill
 * can be used, spends the cooldown and branches by type: blink and charge ask for watch at once,
 * while spin and arrow rain stay and are driven by Update. The damage falls in different places:
 * the charge hits in Exit, the spin in DoSkillHurt and the rain in LandRain. performed_ links the
 * steps, as Update and Exit do nothing without it.
 */
#include "battle/BasicStateDoSkill.h"

#include <cmath>

#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/ParticlesCon.h"

BasicStateDoSkill::BasicStateDoSkill(const std::string& name, BasicSoldier* soldier)
    : BasicState(name, soldier), bSoldier(soldier) {}

void BasicStateDoSkill::Enter() {
  BasicSoldier& u = *bSoldier;
  const SkillVo* skill = u.skillVo.get();
  // The same state object serves every use of the skill, so the timers of the last one must be
  // cleared.
  doAttackRun = 0;
  skillRun = 0;
  rainRun_ = 0;
  skillTotal = skill ? static_cast<float>(skill->skill_time) : 0;
  doAttackTime = skill ? static_cast<float>(skill->do_attack_time) : 0;
  performed_ = skill && u.IsEnemyAlive();
  if (!performed_) {
    // Nothing to use it on: back to watch with the skill still ready, and nothing counted.
    u.SetState(BasicSoldier::SOLDIER_STATE_WATCH);
    return;
  }
  // Spent only after the target check, so a refused entry costs no cooldown.
  u.skill_run = 0;
  u.RushSkillInfo();
  // The button goes once the skill is really under way (a refused press leaves it up).
  u.SetSkillBtn(false);
  Game* game = Game::instance;
  switch (skill->type) {
    case SkillType::ShanXian: {
      if (game && !GameUtils::IsEmpty(skill->perfab_path)) game->CreatParticle(skill->perfab_path, u.node());
      const int r = MathUtils::GetRandomFloor(0, 360);
      const float a = static_cast<float>(r) * engine::kPi / 360.0f;
      // Sine and cosine of one angle make an offset of length 1, so the unit lands one unit from
      // its target at the same height.
      const engine::Vec3 at = u.targetEnemy->node()->position() + engine::Vec3{std::sin(a), 0, std::cos(a)};
      u.node()->SetPosition(at);
      u.SetState(BasicSoldier::SOLDIER_STATE_WATCH);
      break;
    }
    case SkillType::ChongFeng:
      // Leaving the state is what delivers the charge: Exit strikes the target.
      u.SetState(BasicSoldier::SOLDIER_STATE_WATCH);
      break;
    default:  // spin and arrow rain
      u.PlayeAnimation(AnimationKey::Do_Skill);
      break;
  }
  // For an arrow rain this effect is also the clock: Update lands the rain once its node is no
  // longer active.
  u.PlayParticle(u.skillParticle.get());
  if (u.soldierVo && u.soldierVo->type == SoldierType::Hero) {
    UserDBManager* db = UserDBManager::Instance();
    // The task count and its saving run as one action.
    db->RunAction([db] {
      db->AddTaskValue(TaskType::HeroSkill, 1);
      db->SaveData();
    });
  }
}

void BasicStateDoSkill::Update(float dt) {
  BasicSoldier& u = *bSoldier;
  if (!performed_) return;
  u.UnpdateCd(dt);
  u.LookAtEnemy();
  const SkillVo* skill = u.skillVo.get();
  if (!skill) return;
  if (skill->type == SkillType::XuanFengzhuan) {
    // A spin without a length ends at once instead of spinning for ever.
    skillRun += dt;
    if (skillTotal <= skillRun) DoSkillFinish();
    if (doAttackTime > 0) {
      doAttackRun += dt;
      if (doAttackTime <= doAttackRun) DoSkillHurt();
    }
  } else if (skill->type == SkillType::JianYu) {
    rainRun_ += dt;
    ParticlesCon* effect = u.skillParticle.get();
    // A unit without a "skill" effect has nothing to wait for, so its rain lands on the first
    // update.
    const bool effectDone = !effect || !effect->node()->activeSelf();
    if (effectDone || rainRun_ >= kRainMaxSeconds) LandRain();
  }
}

void BasicStateDoSkill::LandRain() {
  BasicSoldier& u = *bSoldier;
  const SkillVo* skill = u.skillVo.get();
  // Read at landing time, so the rain falls where the target stands now and not where it stood
  // when the skill began.
  if (BasicSoldier* target = u.targetEnemy.get()) posDo = target->node()->position();
  Game* game = Game::instance;
  if (game && !GameUtils::IsEmpty(skill->perfab_path))
    if (BasicSoldier* target = u.targetEnemy.get()) game->CreatParticle(skill->perfab_path, target->node());
  for (BasicSoldier* enemy : ActorManager::Instance()->GetEnemyAcList(&u))
    if (static_cast<double>(engine::Distance(enemy->node()->position(), posDo)) <= skill->attack_range)
      enemy->BeAttacked(&u, true);
  DoSkillFinish();
}

void BasicStateDoSkill::DoSkillHurt() {
  BasicSoldier& u = *bSoldier;
  const SkillVo* skill = u.skillVo.get();
  if (!skill || skill->type != SkillType::XuanFengzhuan) return;
  const engine::Vec3 here = u.node()->position();
  for (BasicSoldier* enemy : ActorManager::Instance()->GetEnemyAcList(&u))
    if (static_cast<double>(engine::Distance(enemy->node()->position(), here)) <= skill->attack_range)
      enemy->BeAttacked(&u, true);
}

void BasicStateDoSkill::DoSkillFinish() { bSoldier->SetState(BasicSoldier::SOLDIER_STATE_WATCH); }

void BasicStateDoSkill::Exit() {
  BasicSoldier& u = *bSoldier;
  if (!performed_) return;
  // Cleared so that the next entry has to earn it again; a refused one then leaves without a hit.
  performed_ = false;
  if (u.skillVo && u.skillVo->type == SkillType::ChongFeng)
    if (BasicSoldier* target = u.targetEnemy.get()) target->BeAttacked(&u, true);
  // Reached whatever state comes next, so a spin cut short by death does not leave its effect
  // running.
  u.StopParticle(u.skillParticle.get());
}
