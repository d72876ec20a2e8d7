#pragma once
// What the battle needs of a unit model made from its template: an animation player with the
// five clips "idle", "run", "attack", "skill" and "die", the end events of "attack" and "die",
// and for a ranged kind the release event of "attack" and an "attackPos" node to shoot from.
// A model without them would stand in one state for ever (and a battle would never end).
#include <string>

#include "config/ConfigVo.h"

namespace engine {
class Node;
}

// The first thing missing, or "" when the model has everything.
std::string UnitTemplateProblem(const engine::Node& model, const SoldierVo& kind);
