// A long session in one process: the same battle fought again and again leaves the scene, the
// pools and the profile connection as it found them.
#include <gtest/gtest.h>

#include "app/soak/SoakMain.h"
#include "app/soak/SoakRun.h"
#include "engine/audio/Audio.h"
#include "engine/debug/DebugDump.h"
#include "engine/log/Log.h"

namespace {
// The game's music and settings stay with the process; later tests start from the defaults.
struct AudioReset {
  ~AudioReset() { engine::Audio::Reset(); }
};
}  // namespace

TEST(Soak, RepeatedBattlesLeaveNothingBehind) {
  AudioReset audio;
  engine::LogCapture quiet;
  mbapp::AppOptions o;
  o.dataDir = MB_SOURCE_ASSETS;
  o.seed = 7;
  o.dt = 1.0f / 30.0f;
  mbapp::SoakRun run(o);
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;

  std::vector<mbapp::SoakSample> samples;
  for (int battles : {40, 100}) {
    ASSERT_TRUE(run.PlayTo(battles)) << run.stopReason();
    samples.push_back(run.Sample());
  }
  const auto& warm = samples.front();
  const auto& late = samples.back();
  EXPECT_EQ(late.wins, late.battles) << "a board of top cards wins every time";
  EXPECT_EQ(late.level, mbapp::SoakRun::kReplayLevel) << "each battle is fought at the same level";
  EXPECT_GT(warm.census.units, 0u) << "the board and the enemy line-up stand on the field";
  EXPECT_EQ(late.census.units, warm.census.units);
  EXPECT_EQ(late.census.timers, 0u) << "nothing is left waiting once the game is at rest";
  EXPECT_GT(late.census.statements, 0);
  EXPECT_TRUE(mbapp::SoakGrowth(samples).empty())
      << "grew: " << testing::PrintToString(mbapp::SoakGrowth(samples)) << "; nodes "
      << testing::PrintToString(mbapp::NodeGrowth(warm.census, late.census));
  EXPECT_LE(late.census.journalLines, engine::DebugDump::kJournalLimit);
}

// A pool that reaches its high-water mark during the warm-up is a working set; a count that
// keeps rising after it is a leak.
TEST(Soak, GrowthIsJudgedAfterTheWarmUp) {
  auto sample = [](int battles, size_t nodes) {
    mbapp::SoakSample s;
    s.battles = battles;
    s.census.nodes = nodes;
    return s;
  };
  struct Case {
    const char* what;
    std::vector<mbapp::SoakSample> samples;
    bool grows;
  };
  const Case cases[] = {
      {"a pool grows once, early", {sample(10, 100), sample(100, 106), sample(250, 106), sample(1000, 106)}, false},
      {"one node per battle", {sample(10, 100), sample(250, 340), sample(500, 590), sample(1000, 1090)}, true},
      {"a slow leak past the warm-up", {sample(10, 100), sample(250, 100), sample(1000, 110)}, true},
      {"two samples compare the first with the last", {sample(40, 100), sample(100, 106)}, true},
  };
  for (const Case& c : cases) {
    auto grown = mbapp::SoakGrowth(c.samples);
    EXPECT_EQ(!grown.empty(), c.grows) << c.what;
    if (c.grows) {
      EXPECT_EQ(grown.front(), "nodes") << c.what;
    }
  }
}
