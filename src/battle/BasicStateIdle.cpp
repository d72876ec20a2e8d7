/*
 * Entry only starts the idle animation; leaving switches the navigation agent on, a step skipped
 * when the unit has none.
 */
#include "battle/BasicStateIdle.h"

#include "battle/BasicSoldier.h"
#include "config/KeyNames.h"

BasicStateIdle::BasicStateIdle(const std::string& name, BasicSoldier* soldier)
    : BasicState(name, soldier), bSoldier(soldier) {}

void BasicStateIdle::Enter() { bSoldier->PlayeAnimation(AnimationKey::Idle); }

void BasicStateIdle::Exit() {
  if (engine::NavAgent* agent = bSoldier->navMeshAgent.get()) agent->SetEnabled(true);
}
