#pragma once
// A position shake: the node's local position jumps between random offsets around where it
// stood when the shake started, and comes back exactly there at the end. The offsets are drawn
// when the shake is made, from the TweenSystem's seeded generator, so a seed replays a shake.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Small deterministic generator (splitmix64): the same seed gives the same numbers everywhere.
class TweenRandom {
 public:
  explicit TweenRandom(uint64_t seed = 0x5eed) : state_(seed) {}
  void Seed(uint64_t seed) { state_ = seed; }
  uint64_t Next();
  float Unit();  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  Vec3 Direction();  // uniform on the unit sphere

 private:
  uint64_t state_;
};

struct ShakeSettings {
  Vec3 strength{1, 1, 1};  // largest offset along each axis
  int vibrato = 10;        // shakes per second
  float randomness = 90;   // degrees each shake may turn away from the reverse of the last one
  bool snapping = false;   // round the shaken position to whole units
  bool fadeOut = true;     // shakes grow weaker towards the end
};

class ShakeTween : public Tween {
 public:
  ShakeTween(Handle<Node> target, float duration, const ShakeSettings& settings, TweenRandom& random);

 private:
  bool Capture() override;
  void Apply(float e) override;
  bool snapping_;
  Vec3 start_{};
  std::vector<Vec3> keys_;  // zero, the shakes, zero: equal time for each leg
};

}  // namespace engine
