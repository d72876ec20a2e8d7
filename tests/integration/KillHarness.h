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
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ScratchFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ProfileDatabase.h"
#include "engine/storage/SaveStore.h"
#include "profile/PlayerVoJson.h"
#include "support/ProfileFiles.h"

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

  // The profile in the form of the scenario runner's dump: "prefs" and the parsed "save".
  nlohmann::json AsDump() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& e : prefs) {
      if (const int* i = std::get_if<int>(&e.value))
        values[e.key] = *i;
      else
        values[e.key] = std::get<std::string>(e.value);
    }
    nlohmann::json save = nlohmann::json::object();
    if (recordText) save["playerVo"] = nlohmann::json::parse(*recordText, nullptr, false);
    return {{"prefs", values}, {"save", save}};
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
  int signal = 0;       // the signal it ended by, if any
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
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

// The game's data with idle income switched off, so that gold moves only with the actions.
inline std::filesystem::path DataWithoutIdleIncome(const ScratchFolder& folder) {
  std::filesystem::path data = folder / "data";
  std::filesystem::copy(MB_SOURCE_ASSETS, data, std::filesystem::copy_options::recursive);
  std::filesystem::path config = data / "myjson" / "game_config.json";
  nlohmann::json tables = nlohmann::json::parse(ScratchFolder::Read(config));
  for (nlohmann::json& card : tables["card_data"]) card["add_cd"] = 1e9;
  ScratchFolder::Write(config, tables.dump());
  return data;
}

inline nlohmann::json ReadDump(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

// What an action changes and must change whole: every preference but the start's clock stamps
// (they differ from run to run), and the whole player record.
inline nlohmann::json Progress(const nlohmann::json& dump) {
  nlohmann::json prefs = dump.at("prefs");
  for (const char* stamp : {"lastLoginTime", "offLineTime"}) prefs.erase(stamp);
  return {{"prefs", prefs}, {"playerVo", dump.at("save").value("playerVo", nlohmann::json())}};
}

// The board's cells that hold a card.
inline nlohmann::json CardsOn(const nlohmann::json& progress) {
  nlohmann::json cards = nlohmann::json::object();
  const nlohmann::json& record = progress.at("playerVo");
  if (!record.is_object() || !record.contains("soldierCards")) return cards;
  const nlohmann::json& board = record.at("soldierCards");
  for (auto it = board.begin(); it != board.end(); ++it)
    if (*it != "empty") cards[it.key()] = *it;
  return cards;
}

}  // namespace killtest
