#pragma once
// `mergebattle soak`: the bot fights a long run of battles in one process and a table shows
// the memory and the objects left after 10, 100, 250, 500 and 1,000 battles (those within the
// run, and its end), so that whatever grows from battle to battle stands out.
#include <iosfwd>
#include <vector>

#include "app/AppOptions.h"
#include "app/soak/SoakRun.h"

namespace mbapp {

struct SoakOptions {
  int battles = 1000;
  uint64_t seed = 5;
  float dt = 1.0f / 30.0f;  // frame time while the bot plays
  bool career = false;      // a new player's career instead of the same battle again
  std::string dataDir;
};

// The battle counts sampled in a run of `battles`.
std::vector<int> SoakSamplePoints(int battles);
// The counts that grew by more than a few from the first sample past the run's first quarter
// (its warm-up) to the last (nothing for fewer than two samples).
std::vector<std::string> SoakGrowth(const std::vector<SoakSample>& samples);

// 0 when the battles were fought and nothing grew (in the career mode: when they were fought,
// the counts following the board), 1 otherwise.
int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mbapp
