#pragma once
// Where an emitter shape puts a new particle and which way it sends it, in the emitter's own
// frame. The cone opens along the node's up axis (+Y), so an effect placed with no rotation
// sprays upwards. Used by ParticleSystem; plain functions, nothing owned.
#include "engine/math/Math.h"
#include "engine/particles/ParticleRandom.h"

namespace engine {

enum class ParticleShape {
  Point,   // from the node's position, in every direction
  Sphere,  // from inside a ball of the shape radius, outwards
  Cone,    // from a disc of the shape radius, spreading up to the shape angle from +Y
};

struct ParticleSpawn {
  Vec3 offset;     // from the emitter, local axes
  Vec3 direction;  // unit, local axes
};

ParticleSpawn SampleShape(ParticleShape shape, float radius, float angleDegrees, ParticleRandom& random);

}  // namespace engine
