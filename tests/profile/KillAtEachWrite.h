#pragma once
// Stops a player action at every point where it writes the profile, the way a kill would: the
// action runs in a child process that leaves with _exit (no clean-up, no close) right after the
// chosen write or commit, and the test then reads what the profile file holds. A whole action
// leaves either the state from before it or the state after it, whatever the point.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/ProfileDatabase.h"
#include "profile/ProfileStorage.h"
#include "support/ProfileFiles.h"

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

// Reads what `heard` (one name a line) holds.
// Actions that run one after the other, each of which must be stored whole: killed at any write
// or commit of the run, the file holds the state from before the first action or the state
// after one of them, never one between two. `stable[i]` is the state after the first i actions
// (from runs of them alone); `heard` the writes and commits of the whole run, in order, and
// `atLastPoint` what a kill at the last of them left.
struct ActionRun {
  std::vector<StoredProfile> stable;
  std::vector<std::string> heard;
  StoredProfile atLastPoint;
};

inline ActionRun ExpectWholeBetweenActions(const std::filesystem::path& file, const std::vector<std::string>& keys,
                                           const std::function<void()>& prepare,
                                           const std::vector<std::function<void()>>& actions) {
  auto firstActions = [&actions](size_t count) {
    return [&actions, count] {
      for (size_t i = 0; i < count; ++i) actions[i]();
    };
  };
  ActionRun run;
  for (size_t count = 0; count <= actions.size(); ++count) {
    RemoveProfile(file);
    const std::filesystem::path heardFile = file.string() + ".heard";
    const int points = RunInChild(prepare, firstActions(count), 0, heardFile);
    if (count == 0) {
      EXPECT_EQ(points, 0) << "preparing writes nothing once the observer listens";
    }
    run.stable.push_back(ReadStored(file, keys));
    if (count == actions.size()) run.heard = ReadLines(heardFile);
  }
  const int points = static_cast<int>(run.heard.size());
  EXPECT_GT(points, 0) << "the actions wrote nothing";
  for (int k = 1; k <= points; ++k) {
    SCOPED_TRACE("killed after write " + std::to_string(k) + ", " + run.heard[k - 1]);
    RemoveProfile(file);
    EXPECT_EQ(RunInChild(prepare, firstActions(actions.size()), k), 0);
    const StoredProfile stored = ReadStored(file, keys);
    if (k == points) run.atLastPoint = stored;
    EXPECT_NE(std::find(run.stable.begin(), run.stable.end(), stored), run.stable.end())
        << "the profile stands between two actions:\n  " << stored << "\n  before: " << run.stable.front()
        << "\n  after:  " << run.stable.back();
  }
  return run;
}

// Kills the action at each of its writes and at its commit, each time on a profile freshly
// prepared in `file`, and expects the file to hold the state from before or the state after
// the action. Returns the writes and commits the action made, in order.
inline std::vector<std::string> ExpectWholeAtEveryKill(const std::filesystem::path& file,
                                                       const std::vector<std::string>& keys,
                                                       const std::function<void()>& prepare,
                                                       const std::function<void()>& action) {
  ActionRun run = ExpectWholeBetweenActions(file, keys, prepare, {action});
  EXPECT_NE(run.stable.front(), run.stable.back()) << "the action changed nothing";
  if (!run.heard.empty()) {
    EXPECT_EQ(run.atLastPoint, run.stable.back()) << "the last point is the commit";
  }
  return run.heard;
}

}  // namespace killtest
