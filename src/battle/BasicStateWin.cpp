/*
 * Entering starts the idle animation, and nothing in this state asks for another one.
 */
#include "battle/BasicStateWin.h"

#include "battle/BasicSoldier.h"
#include "config/KeyNames.h"

BasicStateWin::BasicStateWin(const std::string& name, BasicSoldier* soldier)
    : BasicState(name, soldier), bSoldier(soldier) {}

void BasicStateWin::Enter() { bSoldier->PlayeAnimation(AnimationKey::Idle); }
