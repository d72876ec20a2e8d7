#include "engine/platform/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {

// xoshiro256**: small, fast and fully specified, so a seed gives the same run on every build.
struct Generator {
  uint64_t s[4] = {};
  uint64_t seed = 0;
  bool seeded = false;

  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  void Reset(uint64_t newSeed) {
    seed = newSeed;
    seeded = true;
    uint64_t x = newSeed;
    for (auto& word : s) word = SplitMix(x);
  }
  uint64_t Next() {
    if (!seeded) {
      std::random_device device;
      Reset((uint64_t{device()} << 32) ^ uint64_t{device()});
    }
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

Generator& Gen() {
  static Generator generator;
  return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) { Gen().Reset(seed); }

uint64_t Random::CurrentSeed() {
  Generator& g = Gen();
  if (!g.seeded) {
    // Draw once so the automatic seed is chosen, then start the run from it.
    g.Next();
    g.Reset(g.seed);
  }
  return g.seed;
}

uint64_t Random::NextU64() { return Gen().Next(); }

int Random::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(int64_t{hi} - int64_t{lo});
  // Reject the low values that would make the remainder uneven.
  uint64_t threshold = (0 - span) % span;
  uint64_t x = NextU64();
  while (x < threshold) x = NextU64();
  return static_cast<int>(int64_t{lo} + static_cast<int64_t>(x % span));
}

float Random::Value() { return static_cast<float>(NextU64() >> 40) * 0x1.0p-24f; }

double Random::ValueDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

float Random::Float(float lo, float hi) {
  if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return lo;
  double v = double{lo} + (double{hi} - double{lo}) * ValueDouble();
  float f = static_cast<float>(v);
  // Rounding to float can land on the excluded upper bound.
  if (f >= hi) f = std::nextafter(hi, lo);
  if (f < lo) f = lo;
  return f;
}

}  // namespace engine
