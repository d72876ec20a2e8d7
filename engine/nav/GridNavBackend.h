#pragma once
// The open-field navigation backend: every agent steers in a straight line to its destination
// and overlapping agents are pushed apart, with neighbours found through a SpatialGrid rebuilt
// each frame. Owned by NavWorld (the default backend); its settings are plain fields.
#include <cstdint>
#include <vector>

#include "engine/nav/NavBackend.h"
#include "engine/nav/SpatialGrid.h"

namespace engine {

class GridNavBackend : public NavBackend {
 public:
  // Relaxation passes over the overlapping pairs each frame; more passes give a stiffer crowd.
  int separationIterations = 4;
  // Share of an overlap removed per pass (0 turns separation off, 1 removes it fully when an
  // agent has one neighbour; packed crowds overshoot near 1).
  float separationStiffness = 0.6f;

  void Step(std::span<NavAgentState> agents, float dt) override;

  // Pairs found touching (or nearly) in the last Step; for tests and the inspector.
  size_t LastPairCount() const { return pairCount_; }

 private:
  struct Pair {
    uint32_t a, b;
    float reach;  // sum of the radii
  };
  void Steer(NavAgentState& a, float dt) const;
  void FindPairs(std::span<const NavAgentState> agents, float cellSize, float margin);
  void Separate();
  void Strengths(size_t count, float share);

  SpatialGrid grid_;
  // Separation works on these packed copies (agent order): they stay in the nearest cache.
  std::vector<Vec3> points_;
  std::vector<float> x_, z_, radius_, pushX_, pushZ_;
  std::vector<Pair> pairs_;  // the first pairCount_ are the pairs; the rest is scratch
  size_t pairCount_ = 0;
  std::vector<float> offsetX_, offsetZ_, strength_, reach_;  // per pair, for one pass
  std::vector<Vec3> start_;
};

}  // namespace engine
