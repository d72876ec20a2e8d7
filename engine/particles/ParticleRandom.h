#pragma once
// The particle systems' own random source (a PCG32 generator): small, fast and identical on
// every run for the same seed, so effects replay exactly. Each ParticleSystem owns one.
#include <cstdint>

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint32_t seed = 0) { Seed(seed); }
  void Seed(uint32_t seed) {
    state_ = 0;
    Next();
    state_ += 0x853c49e6748fea9bULL + seed;
    Next();
  }
  uint32_t Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + kIncrement;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
  }
  // Uniform in [0, 1).
  float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

 private:
  static constexpr uint64_t kIncrement = 1442695040888963407ULL;
  uint64_t state_ = 0;
};

}  // namespace engine
