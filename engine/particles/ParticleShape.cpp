#include "engine/particles/ParticleShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec3 RandomDirection(ParticleRandom& random) {
  float y = random.Range(-1, 1);
  float around = random.Value() * 2 * kPi;
  float ring = std::sqrt(std::max(0.0f, 1 - y * y));
  return {ring * std::cos(around), y, ring * std::sin(around)};
}

}  // namespace

ParticleSpawn SampleShape(ParticleShape shape, float radius, float angleDegrees, ParticleRandom& random) {
  radius = std::max(radius, 0.0f);
  switch (shape) {
    case ParticleShape::Point:
      return {Vec3{}, RandomDirection(random)};
    case ParticleShape::Sphere: {
      Vec3 dir = RandomDirection(random);
      return {dir * (radius * std::cbrt(random.Value())), dir};  // even over the ball's volume
    }
    case ParticleShape::Cone:
      break;
  }
  // Even over the base disc; a particle's tilt grows with its distance from the centre, so the
  // spray fans out like a cone instead of crossing over itself.
  float spread = std::sqrt(random.Value());
  float around = random.Value() * 2 * kPi;
  float c = std::cos(around), s = std::sin(around);
  float tilt = std::clamp(angleDegrees, 0.0f, 90.0f) * kDeg2Rad * spread;
  Vec3 offset{c * radius * spread, 0, s * radius * spread};
  return {offset, Vec3{std::sin(tilt) * c, std::cos(tilt), std::sin(tilt) * s}};
}

}  // namespace engine
