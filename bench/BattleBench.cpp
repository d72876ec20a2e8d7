// Battle cost: one battle frame at growing army sizes, the worst frame of a whole battle and a
// level-20 battle against the clock. Frames are the game's own (every unit's state update,
// target search, navigation, bullets, animation events); nothing is drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BattleWorld.h"

namespace {

using battlebench::BattleWorld;

constexpr int kRed = 294;  // a full enemy grid: 49 cells of six

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One frame of a battle under way, blue units against a full enemy grid. Every battle is
// played from its start; its first 30 frames (the opening search and the first steps) are not
// timed, and a battle is set up anew after 240 timed frames or when it ends.
void BM_BattleFrame(benchmark::State& state) {
  const int blue = static_cast<int>(state.range(0));
  BattleWorld world;
  std::vector<double> frames;
  int left = 0;
  for (auto _ : state) {
    if (left == 0 || !world.Fighting()) {
      state.PauseTiming();
      world.G().SetState(Game::GAME_STATE_MAIN);
      world.Steps(2);
      world.Armies(blue, 5, kRed, 5);
      world.StartBattle();
      world.Steps(30);
      left = 240;
      state.ResumeTiming();
    }
    double t = world.TimedStep();
    state.SetIterationTime(t);
    frames.push_back(t);
    --left;
  }
  state.counters["median_ms"] = Median(frames) * 1e3;
  state.counters["units"] = blue + kRed;
}
BENCHMARK(BM_BattleFrame)
    ->Name("BattleFrame/blue")
    ->Arg(50)
    ->Arg(200)
    ->Arg(441)
    ->UseManualTime()
    ->Iterations(720)
    ->Unit(benchmark::kMicrosecond);

// One idle frame of the main screen with a full board (441 blue units on the 49 cells) and a
// full enemy grid waiting opposite: the frame the player sees between merges.
void BM_IdleBoardFrame(benchmark::State& state) {
  BattleWorld world;
  world.G().SetState(Game::GAME_STATE_MAIN);
  world.Steps(2);
  world.Armies(441, 5, kRed, 5);
  world.Steps(30);
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_IdleBoardFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The worst frame of a whole battle of 441 against 294, the first frame (every unit searching
// at once) included, and how many frames the battle took.
void BM_BattleWorstFrame(benchmark::State& state) {
  BattleWorld world;
  double worst = 0, first = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.Armies(441, 5, kRed, 5);
    world.StartBattle();
    state.ResumeTiming();
    // The first frame enters the battle: GameStart, then every unit's first search.
    frames = 0;
    do {
      double t = world.TimedStep();
      if (frames == 0) first = t;
      worst = std::max(worst, t);
      ++frames;
    } while (world.Fighting() && frames < 60 * 300);
    state.PauseTiming();
    world.G().SetState(Game::GAME_STATE_MAIN);
    world.Steps(2);
    state.ResumeTiming();
  }
  state.counters["won"] = world.G().battleVerdict == BattleVerdict::Won;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["first_ms"] = first * 1e3;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BattleWorstFrame)->Iterations(2)->Unit(benchmark::kMillisecond);

// A typical level-20 battle: the level's line-up against a board a player brings there, played
// to its end at 60 frames a second; the counter is game time over wall time.
void BM_Level20Battle(benchmark::State& state) {
  BattleWorld world;
  double wall = 0, game = 0;
  for (auto _ : state) {
    state.PauseTiming();
    UserDBManager::Instance()->gameLevel = 20;
    world.G().GameOnInit();
    const char* cards[] = {"dao_4",  "dun_4", "qiang_4", "gong_4", "fashi_4", "qishi_3",
                           "cike_3", "tou_3", "dao_3",   "gong_3", "dun_3",   "fashi_3"};
    int i = 0;
    for (const auto& entry : world.G().dicSoldierBlueCard) {
      Card* c = entry.second.get();
      if (!c || c->locked || i >= 12) continue;
      UserDBManager::Instance()->SetCardValue(entry.first, cards[i++]);
    }
    world.G().RushCards();
    world.Steps(2);
    world.StartBattle();
    state.ResumeTiming();
    int frames = 0;
    auto t0 = std::chrono::steady_clock::now();
    do {
      world.Step();
      ++frames;
    } while (world.Fighting() && frames < 60 * 300);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    game += frames * static_cast<double>(battlebench::kFrame);
    state.PauseTiming();
    world.Steps(2);
    world.G().SetState(Game::GAME_STATE_MAIN);
    world.Steps(2);
    state.ResumeTiming();
  }
  state.counters["game_s"] = game / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_Level20Battle)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
