#include "battle/BasicStateMove.h"

#include "battle/BasicSoldier.h"
#include "config/KeyNames.h"
#include "profile/UserDBManager.h"

BasicStateMove::BasicStateMove(const std::string& name, BasicSoldier* soldier)
    : BasicState(name, soldier), bSoldier(soldier) {}

void BasicStateMove::Enter() {
  bSoldier->PlayeAnimation(AnimationKey::Move);
  if (engine::NavAgent* agent = bSoldier->navMeshAgent.get()) agent->SetEnabled(true);
}

void BasicStateMove::Exit() {
  if (engine::NavAgent* agent = bSoldier->navMeshAgent.get()) agent->SetEnabled(false);
}

void BasicStateMove::Update(float dt) {
  BasicSoldier& u = *bSoldier;
  u.UnpdateCd(dt);
  // A ready skill only stops the walk when watch would use it: a blue hero in manual mode
  // would otherwise swap between move and watch every frame and never reach its target.
  const bool skillWouldRun = !u.isBlue || UserDBManager::Instance()->autoSkill;
  if (!u.IsEnemyAlive() || u.InAttackRange() || u.CanAttack() || (skillWouldRun && u.CanDoSkill())) {
    u.SetState(BasicSoldier::SOLDIER_STATE_WATCH);
    return;
  }
  u.MoveUpdate(dt);
}
