#include "battle/BasicStateWatch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "profile/UserDBManager.h"

BasicStateWatch::BasicStateWatch(const std::string& name, BasicSoldier* soldier)
    : BasicState(name, soldier), bSoldier(soldier) {}

void BasicStateWatch::Enter() { bSoldier->PlayeAnimation(AnimationKey::Idle); }

void BasicStateWatch::Update(float dt) {
  BasicSoldier& u = *bSoldier;
  u.UnpdateCd(dt);
  if (!u.IsEnemyAlive()) {
    FindNewTarget();
    return;
  }
  u.LookAtEnemy();
  // Red units use their skill whenever it is ready, blue ones too when the automatic mode is
  // on; in manual mode the hero's button does it.
  if ((!u.isBlue || UserDBManager::Instance()->autoSkill) && u.CanDoSkill()) {
    u.DOSkill();
    return;
  }
  if (u.CanAttack()) {
    u.AttackOther();
    return;
  }
  if (!u.InAttackRange()) u.SetState(BasicSoldier::SOLDIER_STATE_MOVE);
}

int BasicStateWatch::DoSort(const BasicSoldier* s1, const BasicSoldier* s2) const {
  const engine::Vec3 here = bSoldier->node()->position();
  const float d1 = (s1->node()->position() - here).SqrLength();
  const float d2 = (s2->node()->position() - here).SqrLength();
  return d1 < d2 ? -1 : d1 > d2 ? 1 : 0;
}

namespace {

struct Candidate {
  float d2;        // squared distance: orders exactly as the distance does
  uint32_t order;  // registration order, which breaks ties
  BasicSoldier* unit;
};

// Scratch for the searches, shared by every unit: a search never starts another, and the
// battle's opening frame has every unit search at once (hundreds of lists growing apart were
// most of that frame).
std::vector<Candidate> nearFoes, farFoes;

// Candidates in the order a stable sort by distance gives: nearer first, then earlier
// registered.
template <class C>
bool Before(const C& a, const C& b) {
  return a.d2 < b.d2 || (a.d2 == b.d2 && a.order < b.order);
}

}  // namespace

void BasicStateWatch::FindNewTarget() {
  BasicSoldier& u = *bSoldier;
  const std::vector<BasicSoldier*>& others = ActorManager::Instance()->GetEnemyList(&u);
  const engine::Vec3 here = u.node()->position();
  nearFoes.clear();
  farFoes.clear();
  uint32_t order = 0;
  for (BasicSoldier* s : others) {
    ++order;
    if (s->hp <= 0) continue;
    Candidate c{(s->node()->position() - here).SqrLength(), order, s};
    (s->IsFartype() ? farFoes : nearFoes).push_back(c);
  }
  if (nearFoes.empty() && farFoes.empty()) {
    u.SetState(BasicSoldier::SOLDIER_STATE_WIN);
    return;
  }
  const bool wantsNear = u.soldierVo && u.soldierVo->aim_type == AimType::ShortFist;
  std::vector<Candidate>& list =
      wantsNear ? (nearFoes.empty() ? farFoes : nearFoes) : (farFoes.empty() ? nearFoes : farFoes);
  // The nearest candidate with room for this unit: one pass finds it without sorting the list.
  const Candidate* best = nullptr;
  for (const Candidate& c : list)
    if ((!best || Before(c, *best)) && c.unit->CanAim(&u)) best = &c;
  BasicSoldier* chosen = best ? best->unit : nullptr;
  if (!chosen) {
    // Nobody has room: a random pick from the nearer half of the list (n div 2, at least the
    // nearest). Only the element at that rank is needed, not the whole order.
    const int n = static_cast<int>(list.size());
    const int index = std::clamp(MathUtils::GetRandomFloor(0, static_cast<float>(n / 2)), 0, n - 1);
    std::nth_element(list.begin(), list.begin() + index, list.end(), Before<Candidate>);
    chosen = list[static_cast<size_t>(index)].unit;
  }
  u.SetTarget(chosen);
}
