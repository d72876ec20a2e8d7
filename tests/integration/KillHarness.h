#pragma once
// Crash-safety bench: runs the real program on a real profile file, kills it with SIGKILL at a
// chosen moment, and reads what the profile holds afterwards. Tests list the checks a killed
// profile must pass; new actions (a battle, a claim) join by adding lines to the script and
// checks to the list.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ProfileDatabase.h"
#include "engine/storage/SaveStore.h"
#include "profile/PlayerVoJson.h"

namespace killtest {

// What a profile file holds once nobody has it open.
struct ProfileState {
  engine::StorageStatus status = engine::StorageStatus::IoError;
  std::string openMessage;
  std::vector<engine::PreferenceEntry> prefs;
  std::optional<std::string> recordText;
  PlayerVoReadResult record;

  int Int(const std::string& key, int fallback = 0) const {
    for (const auto& e : prefs)
      if (e.key == key)
        if (const int* i = std::get_if<int>(&e.value)) return *i;
    return fallback;
  }

  static ProfileState Read(const std::filesystem::path& file) {
    ProfileState s;
    engine::ProfileDatabase db;
    engine::StorageOpenResult opened = db.Open(file);
    s.status = opened.status;
    s.openMessage = opened.message;
    if (!opened.ok()) return s;
    s.prefs = db.prefs().All();
    s.recordText = db.saves().Get("playerVo");
    if (s.recordText) s.record = PlayerVoJson::Read(*s.recordText);
    return s;
  }
};

// One named rule a profile must keep at every moment; the text says what is wrong, "" when fine.
struct Check {
  const char* name;
  std::function<std::string(const ProfileState&)> problem;
};

struct RunResult {
  bool killed = false;  // still running when the signal came
  int exitCode = -1;    // when it ended by itself
};

// Starts the program with args; after `killAfter` (if set) sends SIGKILL. Waits for its end.
inline RunResult RunProgram(const std::vector<std::string>& args, std::optional<std::chrono::microseconds> killAfter) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Quiet: the log of a run that is about to be killed says nothing the checks do not.
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  RunResult r;
  if (killAfter) {
    std::this_thread::sleep_for(*killAfter);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return r;
    }
    kill(pid, SIGKILL);
    r.killed = true;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!r.killed) r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace killtest
