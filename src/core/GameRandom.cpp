#include "core/GameRandom.h"

#include <cmath>
#include <random>

namespace {

struct RandomState {
  std::mt19937_64 engine{std::random_device{}()};
  GameRandom::Source source;
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

double GameRandom::Value() {
  RandomState& s = State();
  if (s.source) {
    double v = s.source();
    // A foreign source must stay inside [0, 1); clamp rather than trust it.
    if (!(v >= 0.0)) return 0.0;
    if (v >= 1.0) return std::nextafter(1.0, 0.0);
    return v;
  }
  // 53 random bits give every double of [0, 1) on the 2^-53 grid.
  return static_cast<double>(s.engine() >> 11) * 0x1.0p-53;
}

void GameRandom::Seed(uint64_t seed) {
  RandomState& s = State();
  s.engine.seed(seed);
  s.source = nullptr;
}

void GameRandom::SetSource(Source source) { State().source = std::move(source); }
