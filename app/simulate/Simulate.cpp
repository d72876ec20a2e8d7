/*
 * Runs a batch of careers as child processes, keeping up to a set number going at once, and
 * reports on them when all have ended. Each career has its own folder under one temporary root,
 * holding its profile, battle record and log; the parent learns the outcome from the exit status
 * and the record. Children must be finished before their records are read, and the root is deleted
 * when RunSimulate returns, so whatever should outlast the run has to be printed or written
 * elsewhere first.
 */
#include "app/simulate/Simulate.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <thread>
#include <vector>

#include "app/autoplay/BattleLog.h"
#include "app/simulate/BalanceReport.h"

extern char** environ;

namespace mbapp {

namespace fs = std::filesystem;

namespace {

// The status is the raw value from waitpid and has to be read through the WIFEXITED and
// WEXITSTATUS macros. A pid of -1 means no process was started.
struct Career {
  int index = 0;
  uint64_t seed = 0;
  fs::path dir;
  pid_t pid = -1;
  int status = 0;
};

// Starts one career: the same program, headless autoplay on a fresh profile in its own folder,
// its output into a log there.
bool Spawn(const SimulateOptions& o, Career& c, std::string* error) {
  std::vector<std::string> args = {o.program,
                                   "--headless",
                                   "--autoplay",
                                   "--levels",
                                   std::to_string(o.levels),
                                   "--seed",
                                   std::to_string(c.seed),
                                   "--profile",
                                   (c.dir / "profile.db").string(),
                                   "--record",
                                   (c.dir / "battles.csv").string()};
  if (!o.dataDir.empty()) {
    args.push_back("--data");
    args.push_back(o.dataDir);
  }
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must be complete by now and stay
  // unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string log = (c.dir / "career.log").string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Comes after the log is opened as standard output: both streams then share one file position
  // and do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The program is taken as a path, with no search of PATH. Failure comes back as the return value
  // and not through errno, hence strerror(rc).
  int rc = posix_spawn(&c.pid, o.program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error) *error = "cannot start " + o.program + ": " + std::strerror(rc);
    c.pid = -1;
    return false;
  }
  return true;
}

// A missing record gives an empty list, and lines that do not parse as a battle are skipped.
std::vector<BattleRecord> ReadCareer(const Career& c) {
  std::vector<BattleRecord> battles;
  std::ifstream in(c.dir / "battles.csv");
  for (std::string line; std::getline(in, line);)
    if (auto r = BattleLog::Parse(line)) battles.push_back(*r);
  return battles;
}

}  // namespace

int RunSimulate(const SimulateOptions& o, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  fs::path root = fs::temp_directory_path() / ("mergebattle-simulate-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left. It is also needed for the next
  // check, as create_directories returns false for a folder that already exists.
  fs::remove_all(root, ec);
  if (!fs::create_directories(root, ec)) {
    err << "mergebattle: cannot make the folder " << root << ": " << ec.message() << "\n";
    return 1;
  }
  // Deletes the root on every return below, the failing ones included.
  struct RemoveRoot {
    fs::path path;
    ~RemoveRoot() {
      std::error_code e;
      fs::remove_all(path, e);
    }
  } cleanup{root};

  // Sized once and not resized later, because the running map holds pointers to its elements.
  std::vector<Career> careers(static_cast<size_t>(o.runs));
  for (int i = 0; i < o.runs; ++i) {
    Career& c = careers[static_cast<size_t>(i)];
    c.index = i;
    // Seeds follow the index, not the order of finishing: seed 1 with 8 runs uses 1 to 8 whatever
    // the number of jobs.
    c.seed = o.seed + static_cast<uint64_t>(i);
    c.dir = root / ("career" + std::to_string(i));
    fs::create_directories(c.dir, ec);
  }
  // The core count may be reported as 0 when unknown; at least one job is needed for the loop
  // below to start anything.
  int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::map<pid_t, Career*> running;
  size_t next = 0, failed = 0;
  // Fills the free places, then waits for one child to end, which frees a place for the next
  // round.
  while (next < careers.size() || !running.empty()) {
    while (next < careers.size() && static_cast<int>(running.size()) < jobs) {
      Career& c = careers[next++];
      std::string error;
      if (!Spawn(o, c, &error)) {
        err << "mergebattle: " << error << "\n";
        ++failed;
        continue;
      }
      running[c.pid] = &c;
    }
    // Reached when the last careers could not be started and none is left to wait for.
    if (running.empty()) break;
    int status = 0;
    pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) break;
    auto it = running.find(done);
    if (it == running.end()) continue;
    it->second->status = status;
    // Exit 1 is a career that got stuck: its battles still count. Anything else is a fault.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1)) {
      ++failed;
      std::ifstream log(it->second->dir / "career.log");
      std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
      // The end of the log is kept, where the reason for a failure most likely stands; the file
      // itself goes with the root.
      if (text.size() > 2000) text = text.substr(text.size() - 2000);
      err << "mergebattle: career " << it->second->index << " (seed " << it->second->seed << ") failed:\n" << text;
    }
    running.erase(it);
  }
  // One failed career withholds the whole report, so a table is not built on fewer careers than
  // its heading names.
  if (failed) {
    err << "mergebattle: " << failed << " of " << o.runs << " careers failed\n";
    return 1;
  }

  std::vector<std::vector<BattleRecord>> battles;
  int reached = 0;
  for (const auto& c : careers) {
    battles.push_back(ReadCareer(c));
    if (WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0) ++reached;
  }
  BalanceReport report = BalanceReport::Build(battles, o.levels);
  out << "balance: " << o.runs << " careers to level " << o.levels << ", seeds " << o.seed << " to "
      << o.seed + static_cast<uint64_t>(o.runs) - 1 << "; " << reached << " reached it\n";
  report.PrintTable(out);
  if (!o.csv.empty()) {
    std::ofstream csv(o.csv, std::ios::binary | std::ios::trunc);
    report.WriteCsv(csv);
    if (!csv) {
      err << "mergebattle: cannot write " << o.csv << "\n";
      return 1;
    }
  }
  if (!o.png.empty()) {
    std::string error;
    if (!report.WritePng(o.png, &error)) {
      err << "mergebattle: cannot write the chart: " << error << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace mbapp
