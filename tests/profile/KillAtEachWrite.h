#pragma once
// Stops a player action at every point where it writes the profile, the way a kill would: the
// action runs in a child process that leaves with _exit (no clean-up, no close) right after the
// chosen write or commit, and the test then reads what the profile file holds. A whole action
// leaves either the state from before it or the state after it, whatever the point.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/ProfileDatabase.h"
#include "profile/ProfileStorage.h"

namespace killtest {

// The stored values a test compares: the named preference keys (as text, "-" when absent) and
// the player record as written.
struct StoredProfile {
  std::map<std::string, std::string> prefs;
  std::string record;
  bool operator==(const StoredProfile&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StoredProfile& p) {
  for (const auto& [key, value] : p.prefs) out << key << "=" << value << " ";
  return out << "record of " << p.record.size() << " bytes";
}

inline StoredProfile ReadStored(const std::filesystem::path& file, const std::vector<std::string>& keys) {
  StoredProfile out;
  engine::ProfileDatabase db;
  if (!db.Open(file).ok()) return out;
  for (const std::string& key : keys) {
    if (!db.prefs().HasKey(key))
      out.prefs[key] = "-";
    else if (std::string text = db.prefs().GetString(key, "\x01"); text != "\x01")
      out.prefs[key] = "\"" + text + "\"";
    else
      out.prefs[key] = std::to_string(db.prefs().GetInt(key));
  }
  out.record = db.saves().Get("playerVo").value_or("-");
  return out;
}

inline void RemoveProfile(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(file.string() + suffix);
}

// Runs prepare, then action with every write and commit counted, in a child process. With
// killAt > 0 the child dies right after hearing of that write or commit; otherwise it runs to
// the end and the names of what it heard go to `heard`. Returns the count heard (capped at
// 200), or -1 when the child died some other way.
inline int RunInChild(const std::function<void()>& prepare, const std::function<void()>& action, int killAt,
                      const std::filesystem::path& heard = {}) {
  pid_t pid = fork();
  if (pid == 0) {
    prepare();
    std::vector<std::string> names;
    ProfileStorage::Database().SetWriteObserver([&names, killAt](const std::string& what) {
      names.push_back(what);
      if (static_cast<int>(names.size()) == killAt) _exit(0);
    });
    action();
    if (!heard.empty()) {
      std::ofstream out(heard);
      for (const std::string& n : names) out << n << "\n";
    }
    _exit(static_cast<int>(std::min<size_t>(names.size(), 200)));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Kills the action at each of its writes and at its commit, each time on a profile freshly
// prepared in `file`, and expects the file to hold the state from before or the state after
// the action. Returns the writes and commits the action made, in order.
inline std::vector<std::string> ExpectWholeAtEveryKill(const std::filesystem::path& file,
                                                       const std::vector<std::string>& keys,
                                                       const std::function<void()>& prepare,
                                                       const std::function<void()>& action) {
  RemoveProfile(file);
  EXPECT_EQ(RunInChild(
                prepare, [] {}, 0),
            0)
      << "preparing writes nothing once the observer listens";
  const StoredProfile before = ReadStored(file, keys);

  RemoveProfile(file);
  const std::filesystem::path heardFile = file.string() + ".heard";
  const int points = RunInChild(prepare, action, 0, heardFile);
  const StoredProfile after = ReadStored(file, keys);
  std::vector<std::string> heard;
  {
    std::ifstream in(heardFile);
    for (std::string line; std::getline(in, line);) heard.push_back(line);
  }
  EXPECT_GT(points, 0) << "the action wrote nothing";
  EXPECT_NE(before, after) << "the action changed nothing";

  for (int k = 1; k <= points; ++k) {
    SCOPED_TRACE("killed after " + (k <= static_cast<int>(heard.size()) ? heard[k - 1] : std::to_string(k)));
    RemoveProfile(file);
    EXPECT_EQ(RunInChild(prepare, action, k), 0);
    StoredProfile stored = ReadStored(file, keys);
    EXPECT_TRUE(stored == before || stored == after)
        << "half an action was stored:\n  " << stored << "\n  before: " << before << "\n  after:  " << after;
    if (k == points) {
      EXPECT_EQ(stored, after) << "the last point is the commit";
    }
  }
  return heard;
}

}  // namespace killtest
