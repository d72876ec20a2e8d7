/*
 * Resets the unit's values before the Rush calls and asks for idle last, so neither meets values
 * left from earlier.
 */
#include "battle/BasicStateInit.h"

#include "battle/BasicSoldier.h"
#include "engine/scene/Node.h"

BasicStateInit::BasicStateInit(const std::string& name, BasicSoldier* soldier)
    : BasicState(name, soldier), bSoldier(soldier) {}

void BasicStateInit::Enter() {
  if (bSoldier->soldierVo) bSoldier->SetHp(static_cast<float>(bSoldier->soldierVo->hp));
  if (bSoldier->skillVo) bSoldier->skill_run = 0;
  bSoldier->attack_run = 0;
  bSoldier->node()->SetActive(true);
  // Stays off through idle, whose Exit turns it on again.
  if (engine::NavAgent* agent = bSoldier->navMeshAgent.get()) agent->SetEnabled(false);
  bSoldier->RushHpInfo();
  bSoldier->RushPosInfo();
  bSoldier->RushSkillInfo();
  bSoldier->SetState(BasicSoldier::SOLDIER_STATE_IDLE);
}
