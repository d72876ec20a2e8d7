/*
 * Restarts the attack cooldown as the swing begins and keeps the unit turned to its target; the
 * hit itself comes from the clip's animation events.
 */
#include "battle/BasicStateAttack.h"

#include "battle/BasicSoldier.h"
#include "config/KeyNames.h"
#include "game/Game.h"

BasicStateAttack::BasicStateAttack(const std::string& name, BasicSoldier* soldier)
    : BasicState(name, soldier), bSoldier(soldier) {}

void BasicStateAttack::Enter() {
  bSoldier->attack_run = 0;
  bSoldier->PlayeAnimation(AnimationKey::Do_Attack);
  if (Game* game = Game::instance) game->PlaySoldierAttack();
}

void BasicStateAttack::Update(float dt) {
  bSoldier->UnpdateCd(dt);
  bSoldier->LookAtEnemy();
}
