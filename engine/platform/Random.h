#pragma once
// The program's one random source. Everything random (draws, shuffles, ids) goes through it, so
// seeding it replays a whole run. Process-wide; seeded from the system at first use unless a
// seed was given, and CurrentSeed() tells which seed a run used.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();

  // 64 uniformly random bits.
  static uint64_t NextU64();
  // Uniform whole number in [lo, hi); lo when hi <= lo.
  static int Int(int lo, int hi);
  // Uniform in [0, 1).
  static float Value();
  static double ValueDouble();
  // Uniform in [lo, hi); lo when hi <= lo (or either bound is not finite).
  static float Float(float lo, float hi);
};

}  // namespace engine
