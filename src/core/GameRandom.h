#pragma once
// The game's one random source. Every draw of the game (MathUtils.GetRandomFloor) comes from
// here, so seeding it replays a run. The built-in generator is a seeded 64-bit Mersenne Twister;
// the program may route draws to another uniform source instead.
#include <cstdint>
#include <functional>

class GameRandom {
 public:
  // A uniform draw from [0, 1).
  using Source = std::function<double()>;

  static double Value();
  // Restarts the built-in generator from this seed (and routes draws back to it).
  static void Seed(uint64_t seed);
  // Routes draws to another source; an empty source means the built-in generator.
  static void SetSource(Source source);
};
