#include "engine/nav/NavAgent.h"

#include "engine/nav/NavWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

NavAgent::~NavAgent() {
  if (world_) world_->Remove(*this);
}

namespace {
constexpr float kArriveSlack = 1e-3f;
}

void NavAgent::SetDestination(Vec3 target) {
  destination_ = target;
  hasPath_ = true;
}

void NavAgent::ResetPath() {
  hasPath_ = false;
  velocity_ = {};
  desiredVelocity_ = {};
}

void NavAgent::Warp(Vec3 position) {
  if (node()) node()->SetPosition(position);
  velocity_ = {};
  desiredVelocity_ = {};
}

float NavAgent::remainingDistance() const {
  if (!hasPath_ || !node()) return 0;
  Vec3 d = destination_ - node()->position();
  d.y = 0;
  return d.Length();
}

bool NavAgent::HasArrived() const { return hasPath_ && remainingDistance() <= stoppingDistance + kArriveSlack; }

void NavAgent::OnEnable() {
  if (Scene* s = scene()) s->System<NavWorld>().Add(*this);
}

void NavAgent::OnDisable() {
  // A unit switches its agent off whenever it stops walking; the next walk sets a fresh
  // destination, so an old one must not pull it away when the agent comes back on.
  if (world_) world_->Remove(*this);
  ResetPath();
}

}  // namespace engine
