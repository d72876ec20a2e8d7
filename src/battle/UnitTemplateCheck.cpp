/*
 * Vets a unit model before the battle relies on it. The tests run from the broad to the
 * particular, player first, then clips, loops, events and the shooting node, and the first failure
 * ends the run with its message. Later tests therefore build on what earlier ones proved, and the
 * model is left unchanged.
 */
#include "battle/UnitTemplateCheck.h"

#include <algorithm>

#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "core/GameUtils.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"

namespace {

// Points into the animator's own list, so the result holds only while that list is left alone.
const engine::AnimationState* StateOf(const engine::Animator& a, const std::string& name) {
  for (const auto& s : a.states)
    if (s.name == name) return &s;
  return nullptr;
}

// An empty argument matches an event by function name alone.
bool HasEvent(const engine::AnimationState& s, const std::string& function, const std::string& argument) {
  return std::any_of(s.events.begin(), s.events.end(), [&](const engine::AnimationEventSpec& e) {
    return e.function == function && (argument.empty() || e.argument == argument);
  });
}

}  // namespace

std::string UnitTemplateProblem(const engine::Node& model, const SoldierVo& kind) {
  const auto* animator = model.GetComponentInChildren<engine::Animator>(true);
  if (!animator) return "no Animator";
  for (const std::string* clip : {&AnimationKey::Idle, &AnimationKey::Move, &AnimationKey::Do_Attack,
                                  &AnimationKey::Do_Skill, &AnimationKey::Do_Dead})
    if (!StateOf(*animator, *clip)) return "no \"" + *clip + "\" clip";
  // Neither look-up can give null: the loop above has returned if a clip is absent.
  const engine::AnimationState& attack = *StateOf(*animator, AnimationKey::Do_Attack);
  const engine::AnimationState& die = *StateOf(*animator, AnimationKey::Do_Dead);
  if (attack.loop) return "a looping \"attack\" clip";
  if (die.loop) return "a looping \"die\" clip";
  if (!HasEvent(attack, "AnimationComplete", AnimationKey::Do_Attack)) return "no end event on \"attack\"";
  if (!HasEvent(die, "AnimationComplete", AnimationKey::Do_Dead)) return "no end event on \"die\"";
  // A ranged kind without a bullet passes untested from here on.
  if (kind.attack_type == AttackType::Remote && !GameUtils::IsEmpty(kind.bullet)) {
    if (!HasEvent(attack, "DoAttack", "")) return "no release event on \"attack\"";
    if (!model.FindDeep("attackPos")) return "no \"attackPos\" node";
  }
  return "";
}
