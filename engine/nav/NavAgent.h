#pragma once
// A unit's navigation agent: while enabled (and its node active) NavWorld walks the node in x/z
// towards the destination, stops within the stopping distance and keeps it apart from other
// enabled agents. Disabling it stops it on the spot and forgets its path. Owned by its node.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class NavWorld;

class NavAgent final : public Component {
 public:
  // Leaves its world if it somehow goes while still registered.
  ~NavAgent() override;
  float speed = 3.5f;           // top speed, scene units per second
  float acceleration = 8.0f;    // units per second squared; <= 0 reaches any speed at once
  float angularSpeed = 120.0f;  // degrees per second when turning to face the motion; <= 0 at once
  float stoppingDistance = 0;   // stands still once this close to the destination
  float radius = 0.5f;          // other agents' centres are kept this far plus their own radius away
  bool autoBraking = true;      // slow down before the stop point instead of halting at full speed
  bool updateRotation = true;   // turn the node about Y to face where it walks
  bool isStopped = false;       // keeps the path but does not follow it (still gets pushed)

  // Walk to target (its y is ignored). Allowed while disabled; disabling forgets it again.
  void SetDestination(Vec3 target);
  void ResetPath();
  // Moves the node to position at once (height included), keeps the path, drops its speed.
  void Warp(Vec3 position);

  Vec3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  // Straight-line x/z distance from the node to the destination; 0 without a path.
  float remainingDistance() const;
  // How fast it really moved last frame, pushes by other agents included.
  Vec3 velocity() const { return velocity_; }
  // The velocity it steers with towards the destination; it faces along this one.
  Vec3 desiredVelocity() const { return desiredVelocity_; }
  // Has a path and stands within the stopping distance of it.
  bool HasArrived() const;

  std::string TypeName() const override { return "NavAgent"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  Vec3 destination_{};
  Vec3 velocity_{};
  Vec3 desiredVelocity_{};
  bool hasPath_ = false;
  NavWorld* world_ = nullptr;  // set while registered
  size_t slot_ = 0;
  float turnStep_ = -1, turnHalfCos_ = 1, turnHalfSin_ = 0;  // NavWorld's cache of one turn step
};

}  // namespace engine
