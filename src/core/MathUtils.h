#pragma once
// Money text, random whole numbers, clamps and angles. Stateless; random draws come from the
// program's one seedable random source (engine::Random), so a seed replays a run.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Node;
}

class MathUtils {
 public:
  // "0", the plain number up to 1000, else two decimals with a unit ("1.50k", "2.15g").
  static std::string GetSimpleMoney(int money);
  // floor of a uniform float from [min, max); floor(min) when the bounds are equal.
  static int GetRandomFloor(float min, float max);
  // Clamp, testing the upper bound first.
  static int GetIntRangValue(int value, int min, int max);
  static double GetDoubleRangValue(double value, double min, double max);
  // Unsigned angle (degrees, 0..180) between self's forward and the direction to target.
  static float GetAngle(const engine::Node& self, const engine::Node& target);
  static engine::Vec3 GetV3Clone(engine::Vec3 pos) { return {pos.x, pos.y, pos.z}; }
};
