/*
 * Keeps a flat list of registered colliders and runs ray casts over it. Each collider stores its
 * world and its index in the list, so removal needs no search but changes the list's order.
 * Raycast and RaycastAll share ForEachHit for the filtering and the intersection, and use the
 * enable sequence rather than the list order to settle ties.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"

namespace engine {

// Colliders may outlive the world; with the pointer cleared, their destructors do not call back
// into it.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) c->world_ = nullptr;
}

void PhysicsWorld::Add(Collider& c) {
  if (c.world_ == this) return;
  if (c.world_) c.world_->Remove(c);
  c.world_ = this;
  c.worldIndex_ = colliders_.size();
  // A fresh number on every Add means that a collider switched off and on again ranks behind those
  // that stayed enabled.
  c.enableSequence_ = nextSequence_++;
  colliders_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this || c.worldIndex_ >= colliders_.size() || colliders_[c.worldIndex_] != &c) return;
  // The last entry fills the gap and takes over its index: removing A from [A, B, C] leaves [C, B]
  // with C at 0. When c is itself the last entry, the swap changes nothing.
  Collider* last = colliders_.back();
  colliders_[c.worldIndex_] = last;
  last->worldIndex_ = c.worldIndex_;
  colliders_.pop_back();
  c.world_ = nullptr;
}

template <class Fn>
void PhysicsWorld::ForEachHit(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers, Fn&& fn) const {
  Ray unit{ray.origin, ray.direction.Normalized()};
  // Written as a negation so that a NaN distance is turned away as well as a negative one.
  if (unit.direction.SqrLength() == 0 || !(maxDistance >= 0)) return;
  for (Collider* c : colliders_) {
    Node* n = c->node();
    if (!c->IsActiveAndEnabled() || n->IsPendingDestroy()) continue;
    if (c->isTrigger && !hitTriggers) continue;
    int layer = n->layer();
    // The range is checked first because shifting a 32-bit value by a negative amount or by 32 or
    // more is undefined. Layer 3 passes a mask of 0x8, since 0x8 >> 3 is 1.
    if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) continue;
    if (auto hit = c->Intersect(unit, maxDistance)) fn(*c, *hit);
  }
}

static RaycastHit MakeHit(Collider& c, const RayIntersection& i) {
  return {c.node()->handle(), c.node()->tag(), i.point, i.normal, i.distance, &c};
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) const {
  Collider* best = nullptr;
  RayIntersection bestHit{};
  ForEachHit(ray, maxDistance, layerMask, hitTriggers, [&](Collider& c, const RayIntersection& i) {
    if (!best || i.distance < bestHit.distance ||
        (i.distance == bestHit.distance && c.enableSequence_ < best->enableSequence_)) {
      best = &c;
      bestHit = i;
    }
  });
  if (!best) return std::nullopt;
  return MakeHit(*best, bestHit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 bool hitTriggers) const {
  struct Found {
    Collider* c;
    RayIntersection i;
  };
  std::vector<Found> found;
  ForEachHit(ray, maxDistance, layerMask, hitTriggers, [&](Collider& c, const RayIntersection& i) {
    found.push_back({&c, i});
  });
  // Sequence numbers differ between colliders, so equal distances still sort the same way each
  // time, although std::sort is not stable.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.i.distance != b.i.distance ? a.i.distance < b.i.distance : a.c->enableSequence_ < b.c->enableSequence_;
  });
  std::vector<RaycastHit> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(MakeHit(*f.c, f.i));
  return out;
}

namespace Physics {

std::optional<RaycastHit> Raycast(Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask,
                                  bool hitTriggers) {
  return scene.System<PhysicsWorld>().Raycast(ray, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> RaycastAll(Scene& scene, const Ray& ray, float maxDistance, uint32_t layerMask,
                                   bool hitTriggers) {
  return scene.System<PhysicsWorld>().RaycastAll(ray, maxDistance, layerMask, hitTriggers);
}

}  // namespace Physics

}  // namespace engine
