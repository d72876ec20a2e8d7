/*
 * Turns a configuration record into a working unit and keeps its bar, skill button and effects in
 * step with it. OnRegister fills the state table, which must be done before InitSoldier, since a
 * request for an unregistered state is ignored. InitSoldier reads the stats, looks up the optional
 * parts of the model, requests the init state and joins ActorManager. Those parts are held as
 * handles and tested before use, because a model may lack them. OnDestroy gives back the
 * registration, the bar and the animator listener.
 */
#include "battle/BasicSoldier.h"

#include <limits>

#include "battle/ActorManager.h"
#include "battle/BasicStateAttack.h"
#include "battle/BasicStateDead.h"
#include "battle/BasicStateDoSkill.h"
#include "battle/BasicStateIdle.h"
#include "battle/BasicStateInit.h"
#include "battle/BasicStateMove.h"
#include "battle/BasicStateWatch.h"
#include "battle/BasicStateWin.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "profile/UserDBManager.h"
#include "ui/BtnHeroItem.h"
#include "ui/HeroInfoItem.h"
#include "ui/ParticlesCon.h"
#include "ui/PerfabManager.h"

void BasicSoldier::OnRegister() {
  // Repulse and dizziness have names but no state: a request for them is ignored.
  RegisterState(std::make_shared<BasicStateInit>(SOLDIER_STATE_INIT, this));
  RegisterState(std::make_shared<BasicStateIdle>(SOLDIER_STATE_IDLE, this));
  RegisterState(std::make_shared<BasicStateMove>(SOLDIER_STATE_MOVE, this));
  RegisterState(std::make_shared<BasicStateAttack>(SOLDIER_STATE_ATTACK, this));
  RegisterState(std::make_shared<BasicStateDoSkill>(SOLDIER_STATE_SKILL, this));
  RegisterState(std::make_shared<BasicStateDead>(SOLDIER_STATE_DEAD, this));
  RegisterState(std::make_shared<BasicStateWatch>(SOLDIER_STATE_WATCH, this));
  RegisterState(std::make_shared<BasicStateWin>(SOLDIER_STATE_WIN, this));
  deadState_ = GetState(SOLDIER_STATE_DEAD);
  attackState_ = GetState(SOLDIER_STATE_ATTACK);
  skillState_ = GetState(SOLDIER_STATE_SKILL);
  watchState_ = GetState(SOLDIER_STATE_WATCH);
  moveState_ = GetState(SOLDIER_STATE_MOVE);
}

void BasicSoldier::SetState(const std::string& name) {
  // Once hp has reached 0 and the dead state is queued, a later request for watch or win stops
  // here; only the dead state itself still passes.
  if (IsDying() && name != SOLDIER_STATE_DEAD) return;
  StateMachine::SetState(name);
}

bool BasicSoldier::IsDying() const {
  // The first test matters before registration and after OnDestroy: deadState_ is null then, and a
  // null currentState would otherwise match it and count as dying.
  return deadState_ && (currentState.get() == deadState_ || nextState.get() == deadState_);
}

// A death that is only queued does not count yet, so such a unit can still be hit and still passes
// IsEnemyAlive.
bool BasicSoldier::IsDead() const { return deadState_ && currentState.get() == deadState_; }

void BasicSoldier::InitSoldier(const std::string& _soldierId, bool _isBlue, engine::Vec3 pos) {
  isBlue = _isBlue;
  aimVo = AimVO(3, 1);
  transformObj = node()->handle();
  GameDateManager* date = GameDateManager::Instance();
  soldierVo = date ? date->GetSoldierVo(_soldierId) : nullptr;
  // A unit without a record stays out of the registry and gets no first state; the combat methods
  // test soldierVo for this case.
  if (!soldierVo) return;
  // attack_cd is a rate here: 2 attacks a second give 0.5 seconds between them. A rate of 0 or
  // less gives infinity, so AttackCdFinish stays false and nothing is divided by zero.
  attackCooldown_ = soldierVo->attack_cd > 0 ? static_cast<float>(1.0 / soldierVo->attack_cd)
                                             : std::numeric_limits<float>::infinity();
  if (soldierVo->type == SoldierType::Hero || soldierVo->type == SoldierType::Boss) {
    if (PerfabManager* pool = PerfabManager::Instance()) {
      if (HeroInfoItem* info = pool->GetHeroInfo()) {
        info->InitItem(soldierVo->id, isBlue);
        heroInfoItem = info->handle<HeroInfoItem>();
      }
    }
  }
  move_speed = static_cast<float>(soldierVo->move_speed * 1.5);
  if (!GameUtils::IsEmpty(soldierVo->active_skill) && date) {
    // A skill the battle cannot perform is no skill: a unit would enter and leave its skill
    // state every frame without ever using it.
    skillVo = date->GetSkillVo(soldierVo->active_skill);
    // The range test relies on the skill types being consecutive numbers from ShanXian to JianYu;
    // a new type outside that range would be dropped here. With skillVo null, SkillCdFinish stays
    // false and the skill state is not requested by DOSkill.
    if (skillVo && (skillVo->type < SkillType::ShanXian || skillVo->type > SkillType::JianYu)) {
      engine::Log::Error("InitSoldier: skill " + skillVo->id + " of " + soldierVo->id + " has an unknown type " +
                         std::to_string(skillVo->type));
      skillVo = nullptr;
    }
  }
  // Only a ranged unit with a bullet configured gets a release point; for others weaponObj stays
  // empty.
  if (!GameUtils::IsEmpty(soldierVo->bullet) && soldierVo->attack_type == AttackType::Remote) {
    if (engine::Node* weapon = GameUtils::CheckChild(node(), "attackPos")) weaponObj = weapon->handle();
  }
  if (auto* agent = node()->GetComponent<engine::NavAgent>()) navMeshAgent = agent->handle<engine::NavAgent>();
  const float s = static_cast<float>(soldierVo->scale);
  node()->SetLocalScale({s, s, s});
  if (auto* body = node()->GetComponentInChildren<engine::MeshRenderer>(true)) {
    myMaterial = body->handle<engine::MeshRenderer>();
    // Remembered before any tint, so that SetSoldierColor has the untouched colour to start from.
    bodyColor_ = body->material.color;
  }
  if (engine::Node* quality = node()->FindChild("quality")) {
    // Quality 1 shows no marker; quality 3, for example, uses "Texture/material/quality3".
    const bool shown = soldierVo->quality != 1;
    quality->SetActive(shown);
    if (shown) {
      if (auto* mesh = quality->GetComponent<engine::MeshRenderer>())
        mesh->material.mainTexture = kQualityTexture + std::to_string(soldierVo->quality);
    }
  }
  std::vector<ParticlesCon*> effects;
  node()->GetComponentsInChildren<ParticlesCon>(effects, false);
  // Each effect found is scaled with the unit, but only those on nodes named "skill" and "attack"
  // are kept for later playing. If a name occurs twice, the last one found wins.
  for (ParticlesCon* effect : effects) {
    effect->Init(s);
    if (effect->node()->name() == "skill") skillParticle = effect->handle<ParticlesCon>();
    if (effect->node()->name() == "attack") attackParticle = effect->handle<ParticlesCon>();
  }
  if (auto* anim = node()->GetComponentInChildren<engine::Animator>(true)) animator = anim->handle<engine::Animator>();
  // Must follow the animator lookup, as it does nothing while the handle is empty.
  ListenToAnimator();
  skill_run = 0;
  initPos = pos;
  SetState(SOLDIER_STATE_INIT);
  // Comes last, so other units can't find this one through the registry before its stats and model
  // parts are set.
  ActorManager::Instance()->AddSoldier(this);
}

void BasicSoldier::OnStart() {
  // The running dust: the first particle system still shown once the named effects are hidden.
  std::vector<engine::ParticleSystem*> systems;
  node()->GetComponentsInChildren<engine::ParticleSystem>(systems, false);
  if (!systems.empty()) {
    RunParticle = systems.front()->node()->handle();
    // Hidden until PlayeAnimation is asked for "run".
    RunParticle->SetActive(false);
  }
}

void BasicSoldier::ListenToAnimator() {
  engine::Animator* anim = animator.get();
  // A non-zero id means the listener is already in place; a second one would resolve each swing
  // twice.
  if (!anim || animatorListener_) return;
  // The callback captures this, so it has to be removed in OnDestroy before the unit goes.
  animatorListener_ = anim->AddEventListener(*this, [this](const engine::AnimationEvent& e) {
    if (e.function == "AnimationComplete")
      AnimationComplete(e.argument);
    else if (e.function == "DoAttack")
      DoAttack();
  });
}

void BasicSoldier::OnDestroy() {
  ActorManager::Instance()->RemoveSoldier(this);
  // A unit's information bar goes back to its pool with the unit: showcase models and units
  // cleared with their cells would otherwise leave frozen bars on screen.
  if (HeroInfoItem* info = heroInfoItem.get()) {
    if (PerfabManager* pool = PerfabManager::Existing()) pool->RemoveHeroInfo(info);
    heroInfoItem = {};
  }
  if (engine::Animator* anim = animator.get(); anim && animatorListener_) anim->RemoveEventListener(animatorListener_);
  animatorListener_ = 0;
  StateMachine::OnDestroy();
  // These point into the state table without owning anything, so they are dropped with it; IsDying
  // and IsDead answer false from here on.
  deadState_ = attackState_ = skillState_ = watchState_ = moveState_ = nullptr;
}

void BasicSoldier::DoUpdate() {
  RushPosInfo();
  // In manual mode the button stays up for as long as the skill is ready; a press that finds
  // no target in reach leaves it there for the next try.
  if (btnHeroItem) {
    const BasicState* now = currentState.get();
    const bool fighting = now && (now == watchState_ || now == moveState_ || now == attackState_);
    // Every condition is checked again each frame, so the button also disappears when the unit
    // starts its skill, dies or is switched to automatic skills.
    SetSkillBtn(fighting && !IsDying() && hp > 0 && !UserDBManager::Instance()->autoSkill && SkillCdFinish());
  }
}

void BasicSoldier::PlayeAnimation(const std::string& aniName) {
  // Any clip other than "run" switches the dust off, so no state has to do it on leaving.
  if (engine::Node* run = RunParticle.get()) run->SetActive(aniName == "run");
  if (engine::Animator* anim = animator.get()) anim->Play(aniName);
  if (aniName == "attack") PlayParticle(attackParticle.get());
}

void BasicSoldier::PlayParticle(ParticlesCon* particle) {
  if (particle) particle->PlayParticle();
}

void BasicSoldier::StopParticle(ParticlesCon* particle) {
  if (particle) particle->StopParticle();
}

void BasicSoldier::RushHpInfo() {
  if (HeroInfoItem* info = heroInfoItem.get()) info->SetHpBar(hp);
}

void BasicSoldier::RushSkillInfo() {
  if (HeroInfoItem* info = heroInfoItem.get()) info->SetSkillBar(skill_run);
  // Shows the button in the same step that completes the charge; DoUpdate then decides whether it
  // stays.
  if (skillVo && !UserDBManager::Instance()->autoSkill && skill_run >= skillVo->attack_cd) SetSkillBtn(true);
}

void BasicSoldier::RushPosInfo() {
  if (HeroInfoItem* info = heroInfoItem.get()) info->SetItemPos(node());
}

void BasicSoldier::RemoveHeroInfo() {
  if (HeroInfoItem* info = heroInfoItem.get()) {
    if (PerfabManager* pool = PerfabManager::Instance()) pool->RemoveHeroInfo(info);
  }
  // Emptying the handle keeps OnDestroy from returning the same bar to the pool a second time.
  heroInfoItem = {};
  SetSkillBtn(false);
}

void BasicSoldier::SetSkillBtn(bool show) {
  BtnHeroItem* btn = btnHeroItem.get();
  // DoUpdate calls this every frame, so the node is touched only when its visibility really
  // changes.
  if (btn && btn->node()->activeSelf() != show) btn->node()->SetActive(show);
}

void BasicSoldier::SetBtnskill(BtnHeroItem* _btnHeroItem) {
  btnHeroItem = _btnHeroItem ? _btnHeroItem->handle<BtnHeroItem>() : engine::Handle<BtnHeroItem>{};
}

void BasicSoldier::SetSoldierColor(engine::Color color) {
  // Starts from the stored colour, not the current one, so tints do not pile up: a channel of 0.8
  // tinted by 0.5 gives 0.4 however often it is repeated.
  if (engine::MeshRenderer* body = myMaterial.get()) body->material.color = bodyColor_ * color;
}
