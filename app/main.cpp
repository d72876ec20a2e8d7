// The mergebattle program: the window, the headless runner and the tools share this entry.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "app/AppOptions.h"
#include "app/autoplay/AutoplayMain.h"
#include "app/headless/HeadlessMain.h"
#include "app/headless/Script.h"
#include "app/simulate/Simulate.h"
#include "app/soak/SoakMain.h"
#include "app/window/WindowMain.h"
#include "config/ConfigChecker.h"
#include "engine/platform/Heap.h"
#include "engine/render/RendererChoice.h"
#include "engine/resources/AssetPath.h"

// Parses the options, settles the data folder and renderer, then hands over to one runner and
// returns its exit code. The order of the tests at the end is the precedence: subcommands first,
// then autoplay, then headless, with the window as what remains.
int main(int argc, char** argv) {
  engine::GiveFreedMemoryBack();
  mbapp::AppOptions o;
  CLI::App app{"Merge Battle"};
  app.add_flag("--headless", o.headless, "run without a window at a fixed frame time");
  app.add_flag("--demo", o.demo, "headless demo: a few scripted actions and a screenshot");
  app.add_option("--script", o.script, "scenario script to run headless ('-' for standard input)");
  // The option's handle is kept because an omitted --profile and one given as an empty string both
  // leave the string empty; only the count tells them apart.
  auto* profileOption = app.add_option("--profile", o.profile, "player database file");
  app.add_option("--seed", o.seed, "random seed");
  app.add_option("--data", o.dataDir, "read-only data folder");
  app.add_option("--scene", o.scene, "scene template to run instead of the game");
  // The lower bound keeps zero out: script waits are turned into frames by dividing by the
  // session's frame time.
  app.add_option("--dt", o.dt, "headless frame time in seconds")->check(CLI::Range(0.0001, 1.0));
  // Here -1 stands for not asked, since the headless test further down looks for 0 or more. So
  // --frames 0 is a real request and selects the headless runner.
  app.add_option("--frames", o.frames, "headless: frames to run after the script")
      ->check(CLI::Range(int64_t{-1}, mbapp::kMaxFrames));
  app.add_option("--screenshot", o.screenshot, "headless: PNG of the last frame");
  app.add_option("--width", o.width, "screen width in pixels")->check(CLI::Range(64, 8192));
  app.add_option("--height", o.height, "screen height in pixels")->check(CLI::Range(64, 8192));
  app.add_option("--renderer", o.renderer, "gl, software or auto (OpenGL when a context can be made)")
      ->check(CLI::IsMember({"auto", "gl", "opengl", "software"}));
  app.add_flag("--autoplay", o.autoplay, "the bot plays a career (headless, or in the window to watch)");
  app.add_option("--levels", o.levels, "autoplay: the level to reach")->check(CLI::Range(2, 100000));
  app.add_option("--record", o.record, "autoplay: write every battle to this CSV file");
  app.add_option("--write-log", o.writeLog, "crash tests: list every profile write and commit in this file");
  app.add_option("--kill-after-write", o.killAfterWrite,
                 "crash tests: the program kills itself right after its N-th profile write or commit")
      ->check(CLI::PositiveNumber);
  std::string configFile;
  auto* check = app.add_subcommand("check-config", "check a configuration file and print every problem");
  // Left out, the name stays empty and is passed on like that to the checker.
  check->add_option("FILE", configFile, "configuration file (default: the shipped one)");
  mbapp::SimulateOptions sim;
  auto* simulate = app.add_subcommand("simulate", "play many careers and print a balance table per level");
  simulate->add_option("--runs", sim.runs, "careers to play")->check(CLI::Range(1, 10000));
  simulate->add_option("--levels", sim.levels, "the level each career plays up to")->check(CLI::Range(2, 100000));
  // This seed is separate from the program's own --seed: one given before the subcommand lands in
  // o.seed and does not reach the careers.
  simulate->add_option("--seed", sim.seed, "first career's seed (the others follow it)");
  simulate->add_option("--jobs", sim.jobs, "careers at once (default: every core)")->check(CLI::Range(1, 1024));
  simulate->add_option("--csv", sim.csv, "write the table as CSV");
  simulate->add_option("--png", sim.png, "write a chart of win rate and waiting per level");
  // Bound to the same field as the top-level --data, so the folder can be given before or after
  // the subcommand and is resolved in one place below.
  simulate->add_option("--data", o.dataDir, "read-only data folder the careers play with");
  mbapp::SoakOptions soak;
  auto* soakCommand = app.add_subcommand("soak", "fight many battles in one process and show what memory holds");
  soakCommand->add_option("--battles", soak.battles, "battles to fight")->check(CLI::Range(1, 1000000));
  soakCommand->add_option("--seed", soak.seed, "random seed");
  soakCommand->add_option("--dt", soak.dt, "frame time in seconds while the bot plays")->check(CLI::Range(0.001, 0.1));
  soakCommand->add_flag("--career", soak.career, "play a new player's career instead of one battle again and again");
  soakCommand->add_option("--data", o.dataDir, "read-only data folder");
  // On a bad option, or after printing help, this macro returns from main, so the code below runs
  // only with options that passed their checks.
  CLI11_PARSE(app, argc, argv);
  // An empty name would quietly open the player's real profile instead of the one meant.
  if (profileOption->count() > 0 && o.profile.empty()) {
    std::cerr << "mergebattle: --profile needs a file name\n";
    return 2;
  }

  // Done before the branches so that the checker, the careers, the soak and the game itself are
  // all given the same resolved folder.
  o.dataDir = mbapp::ResolveDataDir(o.dataDir, argv[0]);
  // An explicit option wins over $MB_RENDERER; without one the environment (or auto) decides.
  engine::RendererRequest request = engine::RendererRequest::Auto;
  if (app.count("--renderer") && engine::RendererChoice::Parse(o.renderer, request))
    engine::RendererChoice::SetRequest(request);
  // The checker needs no session, only the asset root, which is set here before it runs.
  if (*check) {
    engine::AssetPath::SetRoot(o.dataDir);
    return RunCheckConfig(configFile, std::cout);
  }
  if (*simulate) {
    // The careers are this very program; /proc names it even when it was found on the PATH.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the name the program was called by has to do. It then needs to
    // work as a path, since the careers are started without a PATH search.
    sim.program = ec ? std::string(argv[0]) : self.string();
    sim.dataDir = o.dataDir;
    return mbapp::RunSimulate(sim, std::cout, std::cerr);
  }
  if (*soakCommand) {
    soak.dataDir = o.dataDir;
    return mbapp::RunSoak(soak, std::cout, std::cerr);
  }
  // Tested before the next line can switch headless on, so autoplay sees the flag just as it was
  // given. With --autoplay --screenshot a.png it is still false; simulate passes both --headless
  // and --autoplay to its careers.
  if (o.autoplay) return mbapp::RunAutoplay(o, std::cout, std::cerr);
  // Options that make sense only without a window imply headless, so --script a.txt is enough by
  // itself.
  if (o.demo || !o.script.empty() || o.frames >= 0 || !o.screenshot.empty()) o.headless = true;
  if (o.headless) return mbapp::RunHeadless(o, std::cout, std::cerr);
  return mbapp::RunWindowed(o, std::cout, std::cerr);
}
