#pragma once
// What a navigation backend moves: one flat record per enabled agent, gathered by NavWorld each
// frame and written back to the nodes afterwards. A backend owns only its scratch memory; the
// open-field grid backend is the default, a navmesh backend could take its place later.
#include <span>

#include "engine/math/Math.h"

namespace engine {

struct NavAgentState {
  Vec3 position;        // world; backends change x and z only, the node keeps its height
  Vec3 velocity;        // in/out: the travel velocity it steers with (pushes by others not included)
  Vec3 actualVelocity;  // out: x/z distance really moved this step over dt, pushes included
  Vec3 destination;     // world; y ignored
  float speed = 0;
  float acceleration = 0;  // <= 0: velocity changes at once
  float stoppingDistance = 0;
  float radius = 0;
  bool hasPath = false;
  bool isStopped = false;
  bool autoBraking = true;
};

class NavBackend {
 public:
  virtual ~NavBackend() = default;
  // Advances every agent by dt seconds (dt > 0). The order of `agents` is stable between frames
  // for the same sequence of enables, so equal inputs give equal results.
  virtual void Step(std::span<NavAgentState> agents, float dt) = 0;
};

}  // namespace engine
