#include "engine/nav/GridNavBackend.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

constexpr float kArriveSlack = 1e-4f;
constexpr float kPairMargin = 0.5f;  // of the largest radius

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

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
    // Two agents can only touch within 2 * maxRadius, so cells that wide hold every pair in
    // neighbouring cells. Pairs a little beyond touching are kept too: the passes push agents
    // into each other, and those pairs are then resolved this frame instead of sinking in.
    float margin = maxRadius * kPairMargin;
    FindPairs(agents, maxRadius * 2 + margin, margin);
    Separate();
    for (size_t i = 0; i < agents.size(); ++i) {
      agents[i].position.x = x_[i];
      agents[i].position.z = z_[i];
    }
  } else {
    pairCount_ = 0;
  }
  // The reported velocity is the real motion, pushes included. The travel velocity is left as
  // steering made it: a unit stuck behind others keeps pressing on, as in a real crowd, and
  // the crowd packs around the goal instead of stalling at its edge.
  float invDt = 1.0f / dt;
  for (size_t i = 0; i < agents.size(); ++i) agents[i].actualVelocity = Flat(agents[i].position - start_[i]) * invDt;
}

void GridNavBackend::Steer(NavAgentState& a, float dt) const {
  // Written so that the usual frame (walking on at full speed) takes one square root and one
  // division: a battle steers hundreds of agents and the latencies add up.
  float tx = a.destination.x - a.position.x, tz = a.destination.z - a.position.z;
  float d2 = tx * tx + tz * tz;
  float dist = std::sqrt(d2);
  float travel = dist - std::max(a.stoppingDistance, 0.0f);  // how far until the stop point
  bool moving = a.hasPath && !a.isStopped && travel > kArriveSlack && a.speed > 0;
  if (!moving && a.hasPath && !a.isStopped) {  // at the stop point (or the goal came closer): stand
    a.velocity = {};
    return;
  }
  float dirX = 0, dirZ = 0, top = 0;
  if (moving) {
    float inv = 1.0f / dist;
    dirX = tx * inv;
    dirZ = tz * inv;
    top = a.speed;
    // Braking: never faster than what can still be shed before the stop point.
    float brake = 2 * a.acceleration * travel;
    if (a.autoBraking && a.acceleration > 0 && brake < top * top) top = std::sqrt(brake);
  }
  float vx = dirX * top, vz = dirZ * top;  // the wanted velocity
  if (a.acceleration > 0) {
    float ex = vx - a.velocity.x, ez = vz - a.velocity.z;
    float e2 = ex * ex + ez * ez;
    float most = a.acceleration * dt;
    if (e2 > most * most) {  // cannot get there this frame: change by what acceleration allows
      float k = most / std::sqrt(e2);
      vx = a.velocity.x + ex * k;
      vz = a.velocity.z + ez * k;
      float len2 = vx * vx + vz * vz;
      if (moving && len2 > top * top) {  // braking is never held back by the acceleration limit
        float shrink = top / std::sqrt(len2);
        vx *= shrink;
        vz *= shrink;
      }
    }
  }
  float sx = vx * dt, sz = vz * dt;
  if (moving && sx * dirX + sz * dirZ >= travel) {  // reaches the stop point: land on it, stand
    sx = dirX * travel;
    sz = dirZ * travel;
    vx = vz = 0;
  }
  a.position.x += sx;
  a.position.z += sz;
  a.velocity = {vx, 0, vz};
}

void GridNavBackend::FindPairs(std::span<const NavAgentState> agents, float cellSize, float margin) {
  size_t n = agents.size();
  points_.resize(n);
  x_.resize(n);
  z_.resize(n);
  radius_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    points_[i] = agents[i].position;
    x_[i] = agents[i].position.x;
    z_[i] = agents[i].position.z;
    radius_[i] = agents[i].radius;
  }
  grid_.Build(points_, cellSize);
  // The grid reports pairs grouped by their first agent; Separate relies on that grouping.
  // Every candidate is written and only the close ones advance the count: most candidates
  // are not close, and a branch on it would be mispredicted all the time.
  size_t count = 0;
  if (pairs_.size() < 64) pairs_.resize(64);
  grid_.ForEachPair([&](uint32_t i, uint32_t j, float d2) {
    if (count == pairs_.size()) [[unlikely]]
      pairs_.resize(pairs_.size() * 2);
    float reach = radius_[i] + radius_[j];
    float keep = reach + margin;
    pairs_[count] = {i, j, reach};
    count += d2 < keep * keep ? 1 : 0;
  });
  pairCount_ = count;
}

void GridNavBackend::Separate() {
  // Each pass measures every pair against the positions from the pass before and applies the
  // summed pushes at the end (Jacobi), in three sweeps: offsets, push strengths (four pairs at
  // a time: the square roots and divisions are what costs), then the pushes themselves.
  float share = std::min(separationStiffness, 1.0f) * 0.5f;
  size_t n = x_.size(), count = pairCount_;
  pushX_.assign(n, 0);
  pushZ_.assign(n, 0);
  offsetX_.resize(count);
  offsetZ_.resize(count);
  strength_.resize(count);
  reach_.resize(count);
  for (size_t k = 0; k < count; ++k) reach_[k] = pairs_[k].reach;
  for (int pass = 0; pass < separationIterations && count > 0; ++pass) {
    for (size_t k = 0; k < count; ++k) {
      const Pair& p = pairs_[k];
      float dx = x_[p.b] - x_[p.a], dz = z_[p.b] - z_[p.a];
      if (dx * dx + dz * dz < 1e-10f) [[unlikely]] {
        // Agents on the same spot: split them along a direction fixed by their indices, so
        // the result depends on nothing but the inputs.
        float angle = static_cast<float>(std::min(p.a, p.b) * 7919u + std::max(p.a, p.b)) * 2.39996323f;
        float sign = p.a < p.b ? 1e-5f : -1e-5f;
        dx = std::cos(angle) * sign;
        dz = std::sin(angle) * sign;
      }
      offsetX_[k] = dx;
      offsetZ_[k] = dz;
    }
    Strengths(count, share);
    uint32_t cur = pairs_[0].a;
    float sumX = 0, sumZ = 0;
    for (size_t k = 0; k < count; ++k) {
      const Pair& p = pairs_[k];
      if (p.a != cur) {  // pairs come grouped by their first agent: keep its push in registers
        pushX_[cur] += sumX;
        pushZ_[cur] += sumZ;
        cur = p.a;
        sumX = sumZ = 0;
      }
      float px = offsetX_[k] * strength_[k], pz = offsetZ_[k] * strength_[k];
      sumX -= px;
      sumZ -= pz;
      pushX_[p.b] += px;
      pushZ_[p.b] += pz;
    }
    pushX_[cur] += sumX;
    pushZ_[cur] += sumZ;
    for (size_t i = 0; i < n; ++i) {
      x_[i] += pushX_[i];
      z_[i] += pushZ_[i];
      pushX_[i] = 0;
      pushZ_[i] = 0;
    }
  }
}

void GridNavBackend::Strengths(size_t count, float share) {
  // strength = share * max(reach - dist, 0) / dist: the push along the offset that removes
  // that share of the overlap. Pairs apart by more than their reach get 0.
  size_t k = 0;
#if defined(__SSE2__)
  const __m128 shareV = _mm_set1_ps(share), zero = _mm_setzero_ps();
  for (; k + 4 <= count; k += 4) {
    __m128 dx = _mm_loadu_ps(&offsetX_[k]), dz = _mm_loadu_ps(&offsetZ_[k]);
    __m128 dist = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz)));
    __m128 overlap = _mm_max_ps(_mm_sub_ps(_mm_loadu_ps(&reach_[k]), dist), zero);
    _mm_storeu_ps(&strength_[k], _mm_div_ps(_mm_mul_ps(overlap, shareV), dist));
  }
#endif
  for (; k < count; ++k) {
    float dist = std::sqrt(offsetX_[k] * offsetX_[k] + offsetZ_[k] * offsetZ_[k]);
    strength_[k] = std::max(reach_[k] - dist, 0.0f) * share / dist;
  }
}

}  // namespace engine
