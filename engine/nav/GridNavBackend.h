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
  // Share of an overlap removed per pass (0 turns separation off, 1 removes it fully).
  float separationStiffness = 1.0f;

  void Step(std::span<NavAgentState> agents, float dt) override;

  // Pairs found touching (or nearly) in the last Step; for tests and the inspector.
  size_t LastPairCount() const { return pairs_.size() / 2; }

 private:
  void Steer(NavAgentState& a, float dt) const;
  void FindPairs(std::span<const NavAgentState> agents, float cellSize, float margin);
  void Separate(std::span<NavAgentState> agents);

  float margin_ = 0;
  SpatialGrid grid_;
  std::vector<Vec3> points_;
  std::vector<uint32_t> pairs_;  // flattened (i, j) with i < j
  std::vector<Vec3> start_;
};

}  // namespace engine
