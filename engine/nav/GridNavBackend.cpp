#include "engine/nav/GridNavBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kArriveSlack = 1e-4f;
constexpr float kPairMargin = 0.5f;  // of the largest radius

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// Moves v towards target by at most maxDelta.
Vec3 Approach(Vec3 v, Vec3 target, float maxDelta) {
  Vec3 d = target - v;
  float len = d.Length();
  if (len <= maxDelta || len < 1e-9f) return target;
  return v + d * (maxDelta / len);
}

}  // namespace

void GridNavBackend::Step(std::span<NavAgentState> agents, float dt) {
  if (agents.empty() || dt <= 0) return;
  start_.resize(agents.size());
  float maxRadius = 0;
  for (size_t i = 0; i < agents.size(); ++i) {
    start_[i] = agents[i].position;
    Steer(agents[i], dt);
    maxRadius = std::max(maxRadius, agents[i].radius);
  }
  if (maxRadius > 0 && separationIterations > 0 && separationStiffness > 0) {
    // Any two agents that can overlap are at most 2 * maxRadius apart: one cell of that size
    // (plus the margin) and the 3 x 3 neighbourhood cover every candidate.
    // Pairs a little beyond touching are kept too: the passes push agents into each other, and
    // such pairs are resolved in the same frame instead of sinking in first.
    float margin = maxRadius * kPairMargin;
    FindPairs(agents, maxRadius * 2 + margin, margin);
    Separate(agents);
  } else {
    pairs_.clear();
  }
  // Travel velocity stays what the agent steers with: a unit stuck behind others keeps
  // pressing on, as a crowd does, and the crowd slowly packs around the goal.
  float invDt = 1.0f / dt;
  for (size_t i = 0; i < agents.size(); ++i)
    agents[i].actualVelocity = Flat(agents[i].position - start_[i]) * invDt;
}

void GridNavBackend::Steer(NavAgentState& a, float dt) const {
  Vec3 toDest = Flat(a.destination - a.position);
  float dist = toDest.Length();
  float travel = dist - std::max(a.stoppingDistance, 0.0f);  // how far until the stop point
  bool moving = a.hasPath && !a.isStopped && travel > kArriveSlack && a.speed > 0;
  Vec3 desired{};
  Vec3 dir{};
  float top = 0;
  if (moving) {
    dir = toDest / dist;
    top = a.speed;
    // Braking: never faster than what can still be shed before the stop point.
    if (a.autoBraking && a.acceleration > 0) top = std::min(top, std::sqrt(2 * a.acceleration * travel));
    desired = dir * top;
  }
  Vec3 v = a.acceleration > 0 ? Approach(Flat(a.velocity), desired, a.acceleration * dt) : desired;
  Vec3 step = v * dt;
  if (moving) {
    float len = v.Length();
    if (len > top) v = v * (top / len);  // braking is never held back by the acceleration limit
    step = v * dt;
    if (Dot(step, dir) >= travel) {  // this frame reaches the stop point: land on it and stand
      step = dir * travel;
      v = {};
    }
  } else if (a.hasPath && !a.isStopped) {
    v = {};  // at the stop point (or a moving goal came closer): stand still
    step = {};
  }
  a.position.x += step.x;
  a.position.z += step.z;
  a.velocity = v;
}

void GridNavBackend::FindPairs(std::span<const NavAgentState> agents, float cellSize, float margin) {
  points_.resize(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) points_[i] = agents[i].position;
  grid_.Build(points_, cellSize);
  pairs_.clear();
  for (size_t i = 0; i < agents.size(); ++i) {
    const NavAgentState& a = agents[i];
    uint32_t self = static_cast<uint32_t>(i);
    grid_.ForEachNear(a.position.x, a.position.z, [&](uint32_t j) {
      if (j <= self) return;
      const NavAgentState& b = agents[j];
      float reach = a.radius + b.radius + margin;
      float dx = b.position.x - a.position.x, dz = b.position.z - a.position.z;
      if (dx * dx + dz * dz < reach * reach) {
        pairs_.push_back(self);
        pairs_.push_back(j);
      }
    });
  }
}

void GridNavBackend::Separate(std::span<NavAgentState> agents) {
  float stiffness = std::min(separationStiffness, 1.0f);
  for (int pass = 0; pass < separationIterations; ++pass) {
    for (size_t p = 0; p < pairs_.size(); p += 2) {
      NavAgentState& a = agents[pairs_[p]];
      NavAgentState& b = agents[pairs_[p + 1]];
      float reach = a.radius + b.radius;
      float dx = b.position.x - a.position.x, dz = b.position.z - a.position.z;
      float d2 = dx * dx + dz * dz;
      if (d2 >= reach * reach) continue;
      float dist = std::sqrt(d2);
      float nx, nz;
      if (dist > 1e-5f) {
        nx = dx / dist;
        nz = dz / dist;
      } else {
        // Agents on the same spot: split them along a direction fixed by their indices, so
        // the result does not depend on anything but the inputs.
        float angle = static_cast<float>(pairs_[p] * 7919u + pairs_[p + 1]) * 2.39996323f;
        nx = std::cos(angle);
        nz = std::sin(angle);
      }
      float push = (reach - dist) * stiffness * 0.5f;
      a.position.x -= nx * push;
      a.position.z -= nz * push;
      b.position.x += nx * push;
      b.position.z += nz * push;
    }
  }
}

}  // namespace engine
