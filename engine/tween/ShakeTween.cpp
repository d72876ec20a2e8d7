/*
 * Builds a position shake from random offsets and plays it back. The constructor draws all the
 * keys up front, Capture stores the node's local position, and Apply adds a blend of two
 * neighbouring keys to it. The constructor sets a linear ease so that the legs take equal time.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

uint64_t TweenRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
float TweenRandom::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

Vec3 TweenRandom::Direction() {
  float z = Range(-1, 1);
  float a = Range(0, 2 * kPi);
  // The max guards the square root against a slightly negative value from rounding.
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

ShakeTween::ShakeTween(Handle<Node> target, float duration, const ShakeSettings& s, TweenRandom& random)
    : Tween(std::move(target), duration), snapping_(s.snapping) {
  // A vibrato of 10 over 0.5 seconds gives 5 shakes, hence 7 keys with the zero ones at both ends,
  // and 6 legs.
  int shakes = std::max(2, static_cast<int>(std::lround(static_cast<float>(s.vibrato) * duration)));
  float spread = std::clamp(s.randomness, 0.0f, 180.0f);
  keys_.reserve(static_cast<size_t>(shakes) + 2);
  keys_.push_back({});
  Vec3 dir = random.Direction();
  for (int k = 0; k < shakes; ++k) {
    if (k > 0) {
      // Swing back roughly the other way, turned by up to `spread` degrees about a random axis
      // across the swing, so the shake never drifts off to one side.
      Vec3 back = -dir;
      Vec3 axis = Cross(back, random.Direction()).Normalized();
      // A near-zero axis means the random direction lay along the swing; up is tried next, then
      // right.
      if (axis.SqrLength() < 0.5f) axis = Cross(back, Vec3::Up()).Normalized();
      if (axis.SqrLength() < 0.5f) axis = Vec3::Right();
      dir = (Quat::AngleAxis(random.Range(-spread, spread), axis) * back).Normalized();
    }
    // With 5 shakes the fading weights are 1, 0.8, 0.6, 0.4 and 0.2.
    float weight = s.fadeOut ? static_cast<float>(shakes - k) / static_cast<float>(shakes) : 1.0f;
    keys_.push_back(dir.Scaled(s.strength) * weight);
  }
  keys_.push_back({});
  SetEase(Ease::Linear);
}

bool ShakeTween::Capture() {
  Node* n = target();
  if (!n) return false;
  start_ = n->localPosition();
  return true;
}

void ShakeTween::Apply(float e) {
  Node* n = target();
  if (!n) return;
  e = std::clamp(e, 0.0f, 1.0f);
  // Returns before snapping, so a start position that is not in whole units is restored unrounded.
  if (e == 0 || e == 1) {
    n->SetLocalPosition(start_);
    return;
  }
  float legs = static_cast<float>(keys_.size() - 1);
  float s = e * legs;
  // With 7 keys, e = 0.25 gives s = 1.5: halfway from key 1 to key 2. The min keeps i + 1 inside
  // the list if s rounds up to the last key.
  size_t i = std::min(static_cast<size_t>(s), keys_.size() - 2);
  Vec3 p = start_ + Lerp(keys_[i], keys_[i + 1], s - static_cast<float>(i));
  if (snapping_) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
  n->SetLocalPosition(p);
}

}  // namespace engine
