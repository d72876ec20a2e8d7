// The whole game as a player meets it: start-up to the first Main frame (headless and in the
// window), the configuration load, one profile save, a bot's career in game seconds per wall
// second, the memory of a full battle, and what is left in the scene after 10 and after 1,000
// battles (nodes, components, tweens, timers, pooled widgets), which must not grow.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScratchProfile.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/BotInput.h"
#include "app/soak/ObjectCensus.h"
#include "app/soak/SoakRun.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowMain.h"
#include "battle/ActorManager.h"
#include "board/Card.h"
#include "config/DEFINE.h"
#include "config/GameDateReader.h"
#include "core/GameUtils.h"
#include "engine/json/FileText.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"

namespace {

// One game on a throw-away profile, on the manual clock as the headless runner keeps it.
struct BenchGame {
  mbapp::ScratchProfile profile;  // goes after the session
  std::unique_ptr<mbapp::GameSession> session;
  explicit BenchGame(uint64_t seed = 5) {
    static int serial = 0;
    mbapp::StartCareerClock();
    mbapp::AppOptions o;
    o.headless = true;
    o.dataDir = MB_SOURCE_ASSETS;
    o.profile = profile.Make("bench-career-" + std::to_string(++serial));
    o.seed = seed;
    session = std::make_unique<mbapp::GameSession>(o);
  }
  bool Start() {
    std::string error;
    int code = 0;
    return session->Start(&error, &code);
  }
  bool InMain() const { return Game::instance && Game::instance->IsState(Game::GAME_STATE_MAIN); }
  // Frames until the Main state runs; false if it never comes.
  bool StepUntilMain() {
    for (int i = 0; i < 600 && !InMain(); ++i) session->StepFrame();
    return InMain();
  }
};

void ReportCensus(benchmark::State& state, const mbapp::ObjectCensus& c) {
  for (const auto& [name, value] : c.Counts()) state.counters[name] = value;
  state.counters["rss_MB"] = c.rssMB;
}

// Plays through the bot until `battles` battles are over. The bot fights again at once after a
// loss (no waiting for income), so every frame counted is a battle or the board between them.
struct BotRun {
  int battles = 0;
  double gameSeconds = 0;
  std::unique_ptr<mbapp::AutoplayBot> bot;
  explicit BotRun(int targetLevel, bool strengthen = true) {
    mbapp::AutoplayBot::Options o;
    o.targetLevel = targetLevel;
    o.maxTriesPerLevel = 1 << 30;
    if (!strengthen) o.maxIdleSeconds = 0;
    bot = std::make_unique<mbapp::AutoplayBot>(o, [this](const mbapp::BattleRecord&) { ++battles; });
  }
  bool Play(BenchGame& g, int untilBattles) {
    while (battles < untilBattles && !bot->finished()) {
      float dt = bot->idling() ? 0.1f : 1.0f / 60.0f;
      bot->Update(g.session->scene(), dt);
      g.session->StepFrame(dt);
      gameSeconds += dt;
    }
    return battles >= untilBattles;
  }
};

// From nothing to the first Main frame: the session (sprite table, component types), the
// profile, the scene and the configuration. The profile is new each time.
void BM_StartupToMainHeadless(benchmark::State& state) {
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    BenchGame g;
    if (!g.Start() || !g.StepUntilMain()) {
      state.SkipWithError("the game did not reach Main");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
}
BENCHMARK(BM_StartupToMainHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartupToMainWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine::FontLibrary::StartSearch();  // as the program does first thing
    BenchGame g;
    mbapp::GameWindow window;
    std::ostringstream error;
    // As the program starts: the game on a thread of its own while the window opens.
    if (mbapp::StartBesideWindow(*g.session, window, error) != 0) {
      state.SkipWithError(("the game or its window did not start: " + error.str()).c_str());
      return;
    }
    auto opened = std::chrono::steady_clock::now();
    // The first frame drawn in Main is what the player sees first: a frame steps the game,
    // then draws, so the frame whose step entered Main (or the first, the game having entered
    // it before the window's frames) is that one.
    int frames = 0;
    do {
      window.RunFrame(g.session->scene(), 1.0f / 60.0f, [&](float dt) { g.session->StepFrame(dt); });
      ++frames;
    } while (frames < 600 && !g.InMain());
    state.counters["frames"] = frames;
    auto drawn = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(drawn - t0).count());
    // Where the time goes: the game's start beside the window with its renderer, the frames to Main.
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    state.counters["start_ms"] = ms(t0, opened);
    state.counters["frames_ms"] = ms(opened, drawn);
    window.Close();
  }
}
BENCHMARK(BM_StartupToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same as a player meets it: a new process (the program's loading, the driver's, the
// mixer's) until its first Main frame is on screen, which it reports on its output. A profile
// made by the first start serves the others, as on a player's machine.
void BM_StartupToMainWindowProcess(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  mbapp::ScratchProfile scratch;
  const std::string profile = scratch.Make("bench-start");
  std::vector<double> times;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      setenv("MB_STARTUP_PROBE", "1", 1);
      execl(MB_PROGRAM, MB_PROGRAM, "--profile", profile.c_str(), "--data", MB_SOURCE_ASSETS,
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[512];
    bool seen = false;
    for (ssize_t n; !seen && (n = read(out[0], buf, sizeof buf)) > 0;) {
      text.append(buf, static_cast<size_t>(n));
      seen = text.find(mbapp::kStartupProbeLine) != std::string::npos;
    }
    auto t1 = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!seen) {
      state.SkipWithError(("the program did not report its first Main frame: " + text).c_str());
      break;
    }
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    times.push_back(seconds * 1000.0);
    state.SetIterationTime(seconds);
  }
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["fastest_ms"] = times.front();
    state.counters["median_ms"] = times[times.size() / 2];
  }
}
BENCHMARK(BM_StartupToMainWindowProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_ConfigLoad(benchmark::State& state) {
  const std::string file = std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json";
  for (auto _ : state) {
    std::string why;
    auto text = engine::ReadFileText(file, &why);
    if (!text) {
      state.SkipWithError(why.c_str());
      return;
    }
    auto read = GameDateReader::Parse(*text);
    if (!read.ok()) {
      state.SkipWithError("the configuration does not read");
      return;
    }
    benchmark::DoNotOptimize(read.data);
  }
}
BENCHMARK(BM_ConfigLoad)->Unit(benchmark::kMillisecond);

// The player record written after a few levels of play: a board with cards, a bag of them.
void BM_ProfileSave(benchmark::State& state) {
  BenchGame g;
  BotRun run(4);
  if (!g.Start() || !run.Play(g, 3)) {
    state.SkipWithError("the career did not start");
    return;
  }
  for (auto _ : state) UserDBManager::Instance()->SaveData();
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

// Whole player actions through the game as a finger gives them: the buy button tapped (a
// card flies onto the free cell, price, gold and the record committed) and that card dragged
// onto the bin (sold, the gold rising from it), with the frames they take.
void BM_PlayerBuysAndSellsACard(benchmark::State& state) {
  BenchGame g;
  BotRun warm(4);
  if (!g.Start() || !warm.Play(g, 3)) {
    state.SkipWithError("the career did not start");
    return;
  }
  engine::Scene& scene = g.session->scene();
  auto play = [&](mbapp::BotInput& input) {
    for (int i = 0; i < 600 && input.busy(); ++i) {
      input.Play(scene, 1.0f / 60.0f);
      g.session->StepFrame();
    }
  };
  auto freeCell = [&]() -> std::string {
    for (const auto& [key, handle] : Game::instance->dicSoldierBlueCard)
      if (Card* c = handle.get(); c && !c->locked && GameUtils::IsEmpty(c->cardId)) return key;
    return {};
  };
  for (auto _ : state) {
    state.PauseTiming();
    // Room on the board and gold for the price, between the measured actions.
    for (int i = 0; i < 600 && (!g.InMain() || !Game::instance->ActiveScreenNames().empty()); ++i) {
      warm.bot->Update(scene, 1.0f / 60.0f);
      g.session->StepFrame();
      if (g.InMain() && Game::instance->ActiveScreenNames() == std::vector<std::string>{"MainUI"}) break;
    }
    UserDBManager::Instance()->AddGold(UserDBManager::Instance()->GetBuyCardMoneny());
    std::string cell = freeCell();
    if (cell.empty()) {
      state.SkipWithError("no free cell");
      return;
    }
    state.ResumeTiming();
    mbapp::BotInput input;
    if (!input.QueueTap(scene, "MainUI/btnGetNewCard", 1.0f)) {
      state.SkipWithError("no buy button");
      return;
    }
    play(input);
    if (!input.QueueDrag(scene, cell, "delectCard", 0.6f)) {
      state.SkipWithError("the bought card is not on its cell");
      return;
    }
    play(input);
  }
}
BENCHMARK(BM_PlayerBuysAndSellsACard)->Unit(benchmark::kMillisecond);

void BM_CareerGameSecondsPerWallSecond(benchmark::State& state) {
  double game = 0, wall = 0;
  for (auto _ : state) {
    BenchGame g(static_cast<uint64_t>(state.iterations()) + 3);
    if (!g.Start()) {
      state.SkipWithError("the game did not start");
      return;
    }
    BotRun run(static_cast<int>(state.range(0)));
    auto t0 = std::chrono::steady_clock::now();
    run.Play(g, 1 << 30);
    double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(w);
    game += run.gameSeconds;
    wall += w;
  }
  state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_CareerGameSecondsPerWallSecond)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// What is left in the scene after N battles of the soak (the same run as `mergebattle soak`):
// nodes, components, tweens, timers, pooled widgets, journal lines, prepared statements and
// resident memory. 10 and 1,000 are compared at rest on the main screen. Before the drawn
// battle, whose renderer keeps its memory for the rest of the process.
void BM_ObjectsAfterBattles(benchmark::State& state) {
  for (auto _ : state) {
    mbapp::AppOptions o;
    o.dataDir = MB_SOURCE_ASSETS;
    o.seed = 5;
    o.dt = 1.0f / 30.0f;
    mbapp::SoakRun run(o);
    std::string error;
    if (!run.Start(&error) || !run.PlayTo(static_cast<int>(state.range(0)))) {
      state.SkipWithError(("the battles were not fought: " + error + run.stopReason()).c_str());
      return;
    }
    mbapp::SoakSample s = run.Sample();
    ReportCensus(state, s.census);
    state.counters["battles"] = s.battles;
    state.counters["level"] = s.level;
  }
}
BENCHMARK(BM_ObjectsAfterBattles)->Arg(10)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

// A board of 49 top cards (441 soldiers) at the level limit, against that level's line-up: the
// biggest battle the game has. Peak resident memory over the battle alone (from the board it
// starts on to its settlement), with the battle drawn offscreen every frame or not drawn.
bool PrepareFullBoard(BenchGame& g) {
  if (!g.Start() || !g.StepUntilMain()) return false;
  if (!mbapp::PlaceTopCards(UserDBManager::BoardCellNames(), DEFINE::GAME_LEVEL_LIMIT)) return false;
  // The board is built from the profile when the game starts.
  return g.Start() && g.StepUntilMain();
}

void BM_FullBattlePeakMemory(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  for (auto _ : state) {
    BenchGame g;
    if (!PrepareFullBoard(g)) {
      state.SkipWithError("the full board did not start");
      return;
    }
    std::unique_ptr<engine::OffscreenRenderer> out;
    if (drawn) {
      out = std::make_unique<engine::OffscreenRenderer>(720, 1280);
      if (!out->ok()) {
        state.SkipWithError(("no renderer: " + out->error()).c_str());
        return;
      }
      out->Render(g.session->scene());  // the board's pictures are in memory before the battle
    }
    const double before = static_cast<double>(mbapp::ProcessStatusKb("VmRSS")) / 1024.0;
    mbapp::ResetPeakMemory();
    BotRun run(DEFINE::GAME_LEVEL_LIMIT + 1, false);
    int units = 0;
    while (run.battles < 1 && !run.bot->finished()) {
      run.bot->Update(g.session->scene(), 1.0f / 60.0f);
      g.session->StepFrame();
      if (out) out->Render(g.session->scene());
      if (Game::instance && Game::instance->IsState(Game::GAME_STATE_PLAYING))
        units = std::max(units, static_cast<int>(ActorManager::Instance()->GetList(true).size() +
                                                 ActorManager::Instance()->GetList(false).size()));
    }
    if (run.battles < 1) {
      state.SkipWithError(("no battle was fought: " + run.bot->stopReason()).c_str());
      return;
    }
    state.counters["peak_MB"] = static_cast<double>(mbapp::ProcessStatusKb("VmHWM")) / 1024.0;
    // What resident memory is at the end: the process's own (heap, stacks, the driver's
    // buffers and compiled shaders) and the pages of loaded libraries (the driver's among them).
    state.counters["end_anon_MB"] = static_cast<double>(mbapp::ProcessStatusKb("RssAnon")) / 1024.0;
    state.counters["end_libs_MB"] = static_cast<double>(mbapp::ProcessStatusKb("RssFile")) / 1024.0;
    state.counters["at_start_MB"] = before;
    state.counters["units"] = units;
    // What of it the game's own allocations hold, against the renderer's driver.
    state.counters["heap_MB"] = mbapp::TakeCensus(g.session->scene()).heapMB;
    if (out && out->glRenderer())
      state.counters["atlas_pages"] = static_cast<double>(out->glRenderer()->images().pageCount());
  }
}
BENCHMARK(BM_FullBattlePeakMemory)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
