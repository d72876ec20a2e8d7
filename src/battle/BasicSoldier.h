#pragma once
// One unit in the scene (soldier, hero, elite or boss) of either side, built from its kind's
// configuration record and driven by named behaviour states. Added by Game::CreatSoldierSingleton
// to a unit model made from a template; owned by that model's node, registered with ActorManager
// while it lives.
#include <memory>
#include <string>

#include "battle/AimVO.h"
#include "config/ConfigVo.h"
#include "core/StateMachine.h"
#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Handle.h"

class ParticlesCon;
class HeroInfoItem;
class BtnHeroItem;

class BasicSoldier : public StateMachine {
 public:
  inline static const std::string SOLDIER_STATE_DEAD = "SOLDER_STATE_DEAD";
  inline static const std::string SOLDIER_STATE_INIT = "SOLDER_STATE_INIT";
  inline static const std::string SOLDIER_STATE_IDLE = "SOLDER_STATE_IDLE";
  inline static const std::string SOLDIER_STATE_MOVE = "SOLDER_STATE_MOVE";
  inline static const std::string SOLDIER_STATE_ATTACK = "SOLDER_STATE_ATTACK";
  inline static const std::string SOLDIER_STATE_SKILL = "SOLDER_STATE_SKILL";
  inline static const std::string SOLDIER_STATE_WIN = "SOLDIER_STATE_WIN";
  inline static const std::string SOLDIER_STATE_WATCH = "SOLDER_STATE_WATCH";
  inline static const std::string SOLDIER_STATE_REPULSE = "SOLDER_STATE_REPULSE";
  inline static const std::string SOLDIER_STATE_DIZZINESS = "SOLDER_STATE_DIZZINESS";

  // The texture of the quality marker is this path followed by the quality number.
  inline static const std::string kQualityTexture = "Texture/material/quality";

  engine::Handle<engine::Animator> animator;
  std::shared_ptr<const SkillVo> skillVo;
  float hp = 100;
  engine::Handle<BasicSoldier> targetEnemy;
  float attack_run = 0;
  float skill_run = 0;
  bool isBlue = true;
  engine::Vec3 initPos{};
  engine::Handle<engine::Node> weaponObj;
  engine::Handle<engine::NavAgent> navMeshAgent;
  AimVO aimVo;
  // The body mesh whose material is tinted; each unit's renderer holds its own copy.
  engine::Handle<engine::MeshRenderer> myMaterial;
  std::shared_ptr<const SoldierVo> soldierVo;
  engine::Handle<ParticlesCon> skillParticle;
  engine::Handle<ParticlesCon> attackParticle;
  engine::Handle<engine::Node> RunParticle;
  engine::Handle<engine::Node> transformObj;
  float move_speed = 0;
  engine::Handle<BasicSoldier> attacker;
  engine::Handle<HeroInfoItem> heroInfoItem;
  engine::Handle<BtnHeroItem> btnHeroItem;
  // The navigation agent was on when the battle was paused (ActorManager::PauseAll).
  bool navPaused = false;

  // Seconds between two normal attacks (1 / attack_cd; infinite for a rate of 0).
  float AttackCooldown() const { return attackCooldown_; }

  void InitSoldier(const std::string& _soldierId, bool _isBlue, engine::Vec3 pos);
  // Requests a state, as StateMachine::SetState does, except that a dying unit stays dying: a
  // queued or current dead state is never replaced (the end of a battle asks every unit to
  // win, and a unit killed between two of its updates must still die).
  void SetState(const std::string& name);
  // The dead state is current or queued.
  bool IsDying() const;
  bool IsDead() const;

  // ---- targets and aim bookkeeping
  void SetTarget(BasicSoldier* soldier);
  void BeAim(const BasicSoldier* soldier);
  bool CanAim(const BasicSoldier* soldier) const;
  void RmoveAimer(const BasicSoldier* soldier);
  bool IsFartype() const;
  bool IsEnemyAlive() const;

  // ---- combat
  // One hit from `_attacker` (a skill hit takes the attacker's skill damage).
  void BeAttacked(BasicSoldier* _attacker, bool isSkill);
  void SetHp(float value);
  void UnpdateCd(float dt);
  bool CanAttack() const;
  bool AttackCdFinish() const;
  bool InAttackRange() const;
  bool SkillCdFinish() const;
  bool InSkillRange() const;
  bool CanDoSkill();
  void AttackOther();
  void DOSkill();
  void MoveUpdate(float dt);
  void LookAtEnemy();
  // Animation events: the end of a clip ("attack", "die") and a ranged unit's release moment.
  void AnimationComplete(const std::string& clipName);
  void DoAttack();
  void PlayeAnimation(const std::string& aniName);
  void PlayParticle(ParticlesCon* particle);
  void StopParticle(ParticlesCon* particle);
  void RushHpInfo();
  void RushSkillInfo();
  void RushPosInfo();
  void RemoveHeroInfo();
  void SetSkillBtn(bool show);
  void SetBtnskill(BtnHeroItem* _btnHeroItem);
  // Tints the body: its own colour times `color` (white shows it as made).
  void SetSoldierColor(engine::Color color);

  std::string TypeName() const override { return "BasicSoldier"; }

 protected:
  void OnRegister() override;
  void OnStart() override;
  void OnDestroy() override;
  void DoUpdate() override;

 private:
  void ListenToAnimator();
  float attackCooldown_ = 0;
  // The registered states, so the per-frame tests compare pointers instead of names.
  BasicState* deadState_ = nullptr;
  BasicState* attackState_ = nullptr;
  BasicState* skillState_ = nullptr;
  BasicState* watchState_ = nullptr;
  BasicState* moveState_ = nullptr;
  int animatorListener_ = 0;
  // What the last turn towards the target was made from, and the local rotation it gave.
  struct Facing {
    bool valid = false;
    bool hasParent = false;
    engine::Vec3 from, to;
    engine::Quat parentTurn, result;
  };
  Facing facing_;
  engine::Color bodyColor_ = engine::Color::White();
};
