#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/GridNavBackend.h"
#include "engine/nav/NavAgent.h"

namespace engine {

NavWorld::NavWorld(Scene& scene) : scene_(scene), backend_(std::make_unique<GridNavBackend>()) {}

NavWorld::~NavWorld() {
  for (NavAgent* a : agents_)
    if (a) a->world_ = nullptr;
}

void NavWorld::SetBackend(std::unique_ptr<NavBackend> backend) {
  if (backend) backend_ = std::move(backend);
}

void NavWorld::Add(NavAgent& agent) {
  if (agent.world_ == this) return;
  agent.world_ = this;
  agent.slot_ = agents_.size();
  agents_.push_back(&agent);
}

void NavWorld::Remove(NavAgent& agent) {
  if (agent.world_ != this) return;
  if (agent.slot_ < agents_.size() && agents_[agent.slot_] == &agent) {
    agents_[agent.slot_] = nullptr;
    ++holes_;
  }
  agent.world_ = nullptr;
}

void NavWorld::Compact() {
  if (holes_ == 0) return;
  size_t w = 0;
  for (NavAgent* a : agents_) {
    if (!a) continue;
    a->slot_ = w;
    agents_[w++] = a;
  }
  agents_.resize(w);
  holes_ = 0;
}

void NavWorld::OnPhase(FramePhase phase, float dt) {
  if (phase == FramePhase::Navigation) Step(dt);
}

const NavWorld::ParentFrame& NavWorld::FrameOf(const Node* parent) {
  // Units sit under a handful of containers; computing each container's matrices once per
  // frame instead of once per unit is most of the cost of reading and writing positions.
  // Only the last few are searched, so agents with a parent each stay linear.
  size_t lookBack = std::min<size_t>(frames_.size(), 8);
  for (size_t k = frames_.size(); k-- > frames_.size() - lookBack;)
    if (frames_[k].parent == parent) return frames_[k];
  ParentFrame f;
  f.parent = parent;
  if (parent) {
    f.toWorld = parent->LocalToWorld();
    f.toLocal = f.toWorld.Inverse();
    f.rotation = parent->rotation();
  }
  frames_.push_back(f);
  return frames_.back();
}

void NavWorld::Step(float dt) {
  Compact();
  if (agents_.empty() || dt <= 0) return;
  size_t n = agents_.size();
  states_.resize(n);
  frames_.clear();
  frameOf_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    NavAgent& a = *agents_[i];
    const Node& node = *a.node();
    const ParentFrame& f = FrameOf(node.parent());
    frameOf_[i] = static_cast<size_t>(&f - frames_.data());
    NavAgentState& s = states_[i];
    s.position = f.parent ? f.toWorld.MultiplyPoint(node.localPosition()) : node.localPosition();
    s.velocity = a.desiredVelocity_;
    s.destination = a.destination_;
    s.speed = a.speed;
    s.acceleration = a.acceleration;
    s.stoppingDistance = a.stoppingDistance;
    s.radius = a.radius;
    s.hasPath = a.hasPath_;
    s.isStopped = a.isStopped;
    s.autoBraking = a.autoBraking;
  }
  before_.resize(n);
  for (size_t i = 0; i < n; ++i) before_[i] = states_[i].position;
  backend_->Step(states_, dt);
  for (size_t i = 0; i < n; ++i) {
    NavAgent& a = *agents_[i];
    Node& node = *a.node();
    const ParentFrame& f = frames_[frameOf_[i]];
    const NavAgentState& s = states_[i];
    a.desiredVelocity_ = s.velocity;
    a.velocity_ = s.actualVelocity;
    if (s.position.x != before_[i].x || s.position.z != before_[i].z) {
      Vec3 p{s.position.x, before_[i].y, s.position.z};  // the node keeps its height
      node.SetLocalPosition(f.parent ? f.toLocal.MultiplyPoint(p) : p);
    }
    if (a.updateRotation) Face(a, f, s.velocity, dt);
  }
}

void NavWorld::Face(NavAgent& agent, const ParentFrame& frame, Vec3 velocity, float dt) {
  if (velocity.x * velocity.x + velocity.z * velocity.z < 1e-6f) return;
  Node& node = *agent.node();
  Quat world = frame.parent ? frame.rotation * node.localRotation() : node.localRotation();
  Vec3 f = world * Vec3::Forward();
  float current = std::atan2(f.x, f.z) * kRad2Deg;
  float wanted = std::atan2(velocity.x, velocity.z) * kRad2Deg;
  float turn = std::remainder(wanted - current, 360.0f);
  if (agent.angularSpeed > 0) {
    float most = agent.angularSpeed * dt;
    turn = std::clamp(turn, -most, most);
  }
  if (std::fabs(turn) < 1e-4f) return;
  Quat next = Quat::AngleAxis(turn, Vec3::Up()) * world;
  node.SetLocalRotation(frame.parent ? frame.rotation.Inverse() * next : next);
}

}  // namespace engine
