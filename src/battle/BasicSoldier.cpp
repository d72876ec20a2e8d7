#include "battle/BasicSoldier.h"

#include <limits>

#include "battle/ActorManager.h"
#include "battle/BasicStateIdle.h"
#include "battle/BasicStateInit.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "profile/UserDBManager.h"
#include "ui/BtnHeroItem.h"
#include "ui/HeroInfoItem.h"
#include "ui/ParticlesCon.h"
#include "ui/PerfabManager.h"

void BasicSoldier::OnRegister() {
  // The battle's states (move, attack, skill, dead, watch, win) join these with the battle;
  // a request for a state that is not registered is ignored.
  RegisterState(std::make_shared<BasicStateInit>(SOLDIER_STATE_INIT, this));
  RegisterState(std::make_shared<BasicStateIdle>(SOLDIER_STATE_IDLE, this));
}

void BasicSoldier::InitSoldier(const std::string& _soldierId, bool _isBlue, engine::Vec3 pos) {
  isBlue = _isBlue;
  aimVo = AimVO(3, 1);
  transformObj = node()->handle();
  GameDateManager* date = GameDateManager::Instance();
  soldierVo = date ? date->GetSoldierVo(_soldierId) : nullptr;
  if (!soldierVo) return;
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
  if (!GameUtils::IsEmpty(soldierVo->active_skill) && date) skillVo = date->GetSkillVo(soldierVo->active_skill);
  if (!GameUtils::IsEmpty(soldierVo->bullet) && soldierVo->attack_type == AttackType::Remote) {
    if (engine::Node* weapon = GameUtils::CheckChild(node(), "attackPos")) weaponObj = weapon->handle();
  }
  if (auto* agent = node()->GetComponent<engine::NavAgent>()) navMeshAgent = agent->handle<engine::NavAgent>();
  const float s = static_cast<float>(soldierVo->scale);
  node()->SetLocalScale({s, s, s});
  if (auto* body = node()->GetComponentInChildren<engine::MeshRenderer>(true)) {
    myMaterial = body->handle<engine::MeshRenderer>();
    bodyColor_ = body->material.color;
  }
  if (engine::Node* quality = node()->FindChild("quality")) {
    const bool shown = soldierVo->quality != 1;
    quality->SetActive(shown);
    if (shown) {
      if (auto* mesh = quality->GetComponent<engine::MeshRenderer>())
        mesh->material.mainTexture = kQualityTexture + std::to_string(soldierVo->quality);
    }
  }
  std::vector<ParticlesCon*> effects;
  node()->GetComponentsInChildren<ParticlesCon>(effects, false);
  for (ParticlesCon* effect : effects) {
    effect->Init(s);
    if (effect->node()->name() == "skill") skillParticle = effect->handle<ParticlesCon>();
    if (effect->node()->name() == "attack") attackParticle = effect->handle<ParticlesCon>();
  }
  if (auto* anim = node()->GetComponentInChildren<engine::Animator>(true)) animator = anim->handle<engine::Animator>();
  skill_run = 0;
  initPos = pos;
  SetState(SOLDIER_STATE_INIT);
  ActorManager::Instance()->AddSoldier(this);
}

void BasicSoldier::OnStart() {
  // The running dust: the first particle system still shown once the named effects are hidden.
  std::vector<engine::ParticleSystem*> systems;
  node()->GetComponentsInChildren<engine::ParticleSystem>(systems, false);
  if (!systems.empty()) {
    RunParticle = systems.front()->node()->handle();
    RunParticle->SetActive(false);
  }
}

void BasicSoldier::OnDestroy() {
  ActorManager::Instance()->RemoveSoldier(this);
  StateMachine::OnDestroy();
}

void BasicSoldier::DoUpdate() { RushPosInfo(); }

bool BasicSoldier::IsFartype() const { return soldierVo && soldierVo->attack_type == AttackType::Remote; }

bool BasicSoldier::IsEnemyAlive() const {
  BasicSoldier* target = targetEnemy.get();
  return target && target->node()->ActiveInScene() && !target->IsState(SOLDIER_STATE_DEAD);
}

void BasicSoldier::SetHp(float value) {
  hp = value;
  RushHpInfo();
  if (hp <= 0) SetState(SOLDIER_STATE_DEAD);
}

bool BasicSoldier::SkillCdFinish() const { return skillVo && skill_run >= skillVo->attack_cd; }

bool BasicSoldier::InSkillRange() const {
  BasicSoldier* target = targetEnemy.get();
  if (!skillVo || !target) return false;
  return engine::Distance(node()->position(), target->node()->position()) <= skillVo->attack_range;
}

bool BasicSoldier::CanDoSkill() {
  if (!SkillCdFinish() || hp <= 0) return false;
  if (InSkillRange()) return true;
  if (skillVo->type != SkillType::XuanFengzhuan) return false;
  for (BasicSoldier* enemy : ActorManager::Instance()->GetEnemyAcList(this)) {
    if (engine::Distance(node()->position(), enemy->node()->position()) <= skillVo->attack_range) {
      targetEnemy = enemy->handle<BasicSoldier>();
      LookAtEnemy();
      return true;
    }
  }
  return false;
}

void BasicSoldier::DOSkill() {
  if (CanDoSkill()) SetState(SOLDIER_STATE_SKILL);
}

void BasicSoldier::LookAtEnemy() {
  if (!IsEnemyAlive()) return;
  engine::Vec3 target = targetEnemy->node()->position();
  target.y = node()->position().y;
  node()->LookAt(target);
}

void BasicSoldier::PlayeAnimation(const std::string& aniName) {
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
  if (skillVo && !UserDBManager::Instance()->autoSkill && skill_run >= skillVo->attack_cd) SetSkillBtn(true);
}

void BasicSoldier::RushPosInfo() {
  if (HeroInfoItem* info = heroInfoItem.get()) info->SetItemPos(node());
}

void BasicSoldier::RemoveHeroInfo() {
  if (HeroInfoItem* info = heroInfoItem.get()) {
    if (PerfabManager* pool = PerfabManager::Instance()) pool->RemoveHeroInfo(info);
  }
  heroInfoItem = {};
  SetSkillBtn(false);
}

void BasicSoldier::SetSkillBtn(bool show) {
  BtnHeroItem* btn = btnHeroItem.get();
  if (btn && btn->node()->activeSelf() != show) btn->node()->SetActive(show);
}

void BasicSoldier::SetBtnskill(BtnHeroItem* _btnHeroItem) {
  btnHeroItem = _btnHeroItem ? _btnHeroItem->handle<BtnHeroItem>() : engine::Handle<BtnHeroItem>{};
}

void BasicSoldier::SetSoldierColor(engine::Color color) {
  if (engine::MeshRenderer* body = myMaterial.get()) body->material.color = bodyColor_ * color;
}
