#pragma once
// The open profile database of this run: the one file (per player) holding the preference store
// and the save store that UserDBManager reads and writes. The program opens it at start-up and
// closes it at shut-down and around a restart; closing also drops the profile state, so the next
// start reads everything from the file again. Process-wide; main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class ProfileDatabase;
class PreferenceStore;
class SaveStore;
}  // namespace engine

enum class ProfileOpenStatus {
  Opened,     // the file was opened (or created)
  Recovered,  // the file was damaged: it was moved aside and a new profile started in its place
  Locked,     // another running copy of the game has the file open; nothing was changed
  Failed,     // the file cannot be used (no place for it, a newer version's file, an I/O error)
};

struct ProfileOpenResult {
  ProfileOpenStatus status = ProfileOpenStatus::Failed;
  std::filesystem::path path;        // the profile file
  std::filesystem::path movedAside;  // Recovered: where the damaged file went
  std::string message;               // Locked and Failed: the error line that was logged

  bool ok() const { return status == ProfileOpenStatus::Opened || status == ProfileOpenStatus::Recovered; }
  // 0 when usable; kExitLocked or kExitFailed otherwise (what the program should exit with).
  int ExitCode() const;
};

class ProfileStorage {
 public:
  static constexpr int kExitLocked = 3;  // try again once the other copy has quit
  static constexpr int kExitFailed = 1;  // the profile file cannot be read or written

  // Closes any open profile, then opens the file; with no path, "profile.db" in the user's data
  // folder of the name the program gives (ProfileDatabase::DefaultPath). A file that is not a
  // database or is damaged is moved aside with a time-stamped name, one error line names both
  // paths, and a new profile starts. A locked file is left untouched.
  static ProfileOpenResult Open(const std::filesystem::path& path, std::string_view dataFolder = {});
  // A profile that lives only in memory (tests, tools).
  static ProfileOpenResult OpenInMemory();
  // Closes the database and resets the profile state (UserDBManager) for the next start.
  static void Close();
  static bool IsOpen();
  // The open file; empty when closed or in memory.
  static std::filesystem::path CurrentPath();

  // The stores of the open profile. With nothing open, the profile falls back to memory (logged
  // once) so that a forgotten Open loses nothing but never crashes.
  static engine::ProfileDatabase& Database();
  static engine::PreferenceStore& Prefs();
  static engine::SaveStore& Saves();
};
