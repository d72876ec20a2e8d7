#include "core/MathUtils.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "config/DEFINE.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"

std::string MathUtils::GetSimpleMoney(int money) {
  if (money <= 0) return "0";
  if (money <= 1000) return std::to_string(money);
  // The division runs on a float on purpose: values just below a power of 1000 may come out as
  // "1000.00" of the lower unit, which is how the labels have always read.
  float v = static_cast<float>(money);
  size_t n = 0;
  do {
    v = v / 1000.0f;
    ++n;
  } while (!(v > 0.0f && v < 1000.0f));
  if (n >= DEFINE::GOLD_NUIT_ARR.size()) n = DEFINE::GOLD_NUIT_ARR.size();
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  return std::string(buf, res.ptr) + DEFINE::GOLD_NUIT_ARR[n - 1];
}

namespace {

int FloorToInt(double v) {
  double f = std::floor(v);
  if (!(f > -2147483648.0)) return std::numeric_limits<int>::min();  // NaN lands here too
  if (f > 2147483647.0) return std::numeric_limits<int>::max();
  return static_cast<int>(f);
}

}  // namespace

int MathUtils::GetRandomFloor(float min, float max) {
  if (!(max > min)) return FloorToInt(min);
  double lo = min, hi = max;
  double v = lo + (hi - lo) * engine::Random::ValueDouble();
  if (v >= hi) v = std::nextafter(hi, lo);  // rounding must never reach the open bound
  return FloorToInt(v);
}

int MathUtils::GetIntRangValue(int value, int min, int max) {
  if (value > max) return max;
  if (value < min) return min;
  return value;
}

double MathUtils::GetDoubleRangValue(double value, double min, double max) {
  if (value > max) return max;
  if (value < min) return min;
  return value;
}

float MathUtils::GetAngle(const engine::Node& self, const engine::Node& target) {
  return engine::AngleBetween(self.forward(), target.position() - self.position());
}
