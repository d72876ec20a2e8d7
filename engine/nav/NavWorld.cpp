#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/nav/GridNavBackend.h"
#include "engine/nav/NavAgent.h"

namespace engine {

NavWorld::NavWorld(Scene& scene) : scene_(scene), backend_(std::make_unique<GridNavBackend>()) {}

NavWorld::~NavWorld() {
  for (NavAgent* a : agents_.entries())
    if (a) a->world_ = nullptr;
}

void NavWorld::SetBackend(std::unique_ptr<NavBackend> backend) {
  if (backend) backend_ = std::move(backend);
}

void NavWorld::Add(NavAgent& agent) {
  if (agent.world_ == this) return;
  agent.world_ = this;
  agents_.Add(agent);
}

void NavWorld::Remove(NavAgent& agent) {
  if (agent.world_ != this) return;
  agents_.Remove(agent);
  agent.world_ = nullptr;
}

void NavWorld::OnPhase(FramePhase phase, float dt) {
  if (phase == FramePhase::Navigation) Step(dt);
}

namespace {

// The parent matrices are plain position, rotation and scale: no projective row to divide by.
Vec3 Affine(const Mat4& m, Vec3 p) {
  const float* e = m.m;
  return {e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12], e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13],
          e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14]};
}

}  // namespace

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
    const Mat4 identity;
    f.identity = std::equal(std::begin(f.toWorld.m), std::end(f.toWorld.m), std::begin(identity.m));
  }
  frames_.push_back(f);
  return frames_.back();
}

void NavWorld::Step(float dt) {
  agents_.Compact();
  const std::vector<NavAgent*>& agents = agents_.entries();  // no holes right after Compact
  if (agents.empty() || dt <= 0) return;
  size_t n = agents.size();
  states_.resize(n);
  before_.resize(n);
  frames_.clear();
  frameOf_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    NavAgent& a = *agents[i];
    const Node& node = *a.node();
    const ParentFrame& f = FrameOf(node.parent());
    frameOf_[i] = static_cast<uint32_t>(&f - frames_.data());
    NavAgentState& s = states_[i];
    s.position = f.identity ? node.localPosition() : Affine(f.toWorld, node.localPosition());
    before_[i] = s.position;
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
  backend_->Step(states_, dt);
  for (size_t i = 0; i < n; ++i) {
    NavAgent& a = *agents[i];
    Node& node = *a.node();
    const ParentFrame& f = frames_[frameOf_[i]];
    const NavAgentState& s = states_[i];
    a.desiredVelocity_ = s.velocity;
    a.velocity_ = s.actualVelocity;
    if (s.position.x != before_[i].x || s.position.z != before_[i].z) {
      Vec3 p{s.position.x, before_[i].y, s.position.z};  // the node keeps its height
      node.SetLocalPosition(f.identity ? p : Affine(f.toLocal, p));
    }
    if (a.updateRotation) Face(a, f, s.velocity, dt);
  }
}

void NavWorld::Face(NavAgent& agent, const ParentFrame& frame, Vec3 velocity, float dt) {
  float vv = velocity.x * velocity.x + velocity.z * velocity.z;
  if (vv < 1e-6f) return;
  Node& node = *agent.node();
  Quat world = frame.identity ? node.localRotation() : frame.rotation * node.localRotation();
  // Forward (+Z) of the rotation, flattened; then the turn from it to the velocity as a cosine
  // and sine, so the usual case (already facing the way it walks) needs no trigonometry.
  float fx = 2 * (world.x * world.z + world.w * world.y);
  float fz = 1 - 2 * (world.x * world.x + world.y * world.y);
  float ff = fx * fx + fz * fz;
  if (ff < 1e-8f) return;  // looking straight up or down: no heading to turn
  // Within a quarter of a degree counts as facing: in a crowd the heading wobbles a little every
  // frame and turning the node for that is all cost and no look. (Squared, to skip the root.)
  float dot = fx * velocity.x + fz * velocity.z;
  if (dot > 0 && dot * dot > 0.99998f * ff * vv) return;
  float inv = 1.0f / std::sqrt(ff * vv);
  float cosTurn = dot * inv;
  float sinTurn = (fz * velocity.x - fx * velocity.z) * inv;  // > 0 turns from +Z towards +X
  float sign = sinTurn >= 0 ? 1.0f : -1.0f;
  float halfCos, halfSin;
  float step = agent.angularSpeed * dt;
  if (agent.angularSpeed > 0 && step < 180.0f) {
    if (step != agent.turnStep_) {  // dt is nearly always the same: keep the step's half angle
      agent.turnStep_ = step;
      float half = step * 0.5f * kDeg2Rad;
      agent.turnHalfCos_ = std::cos(half);
      agent.turnHalfSin_ = std::sin(half);
    }
    float cosStep = 2 * agent.turnHalfCos_ * agent.turnHalfCos_ - 1;
    if (cosTurn < cosStep) {  // more than one step away: turn one step
      halfCos = agent.turnHalfCos_;
      halfSin = agent.turnHalfSin_ * sign;
    } else {
      halfCos = std::sqrt(std::max(0.0f, (1 + cosTurn) * 0.5f));
      halfSin = std::sqrt(std::max(0.0f, (1 - cosTurn) * 0.5f)) * sign;
    }
  } else {
    halfCos = std::sqrt(std::max(0.0f, (1 + cosTurn) * 0.5f));
    halfSin = std::sqrt(std::max(0.0f, (1 - cosTurn) * 0.5f)) * sign;
  }
  Quat next = Quat(0, halfSin, 0, halfCos) * world;
  node.SetLocalRotation(frame.identity ? next : frame.rotation.Inverse() * next);
}

}  // namespace engine
