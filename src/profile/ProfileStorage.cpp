/*
 * Keeps the process's one open profile database and turns the outcome of opening it into a result,
 * a log line and, where the player is affected, a recovery notice. Open closes the previous
 * profile first; a damaged file is moved aside, searched for readable keys, and a fresh file at
 * the same path receives what was found. Prefs and Saves both go through Database, which opens an
 * in-memory profile when nothing is open. A successful Open or OpenInMemory installs the
 * screen-shown hook, and Close removes it before it drops the profile state and the database.
 */
#include "profile/ProfileStorage.h"

#include <optional>
#include <vector>

#include "core/GameUtils.h"
#include "engine/log/Log.h"
#include "engine/storage/ProfileDatabase.h"
#include "engine/storage/ProfileSalvage.h"
#include "profile/ProfileKeys.h"
#include "profile/RecoveryNotice.h"
#include "profile/UserDBManager.h"

using engine::Log;
using engine::ProfileDatabase;
using engine::StorageStatus;
namespace fs = std::filesystem;

namespace {

struct OpenProfile {
  ProfileDatabase db;
  bool inMemory = false;
};

// Built on first use, so callers do not depend on the order in which static objects in different
// source files are constructed.
OpenProfile& Current() {
  static OpenProfile profile;
  return profile;
}

// Logs the message itself, so callers just return the result and each failure gives one error
// line.
ProfileOpenResult Failure(ProfileOpenStatus status, fs::path path, std::string message) {
  Log::Error(message);
  ProfileOpenResult result;
  result.status = status;
  result.path = std::move(path);
  result.message = std::move(message);
  return result;
}

// The engine's reasons start with the file name; the lines here name it already.
std::string Reason(const std::string& message, const fs::path& path) {
  // Only a prefix at position 0 is cut: for the path "a/profile.db", "a/profile.db: disk full"
  // becomes "disk full", and a message without the prefix passes unchanged.
  std::string prefix = path.string() + ": ";
  return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

// Every preference key the game reads: a damaged file is searched for each one of them.
std::vector<std::string> KnownPreferenceKeys() {
  // These names must match the keys UserDBManager reads and writes; a new preference that is not
  // added here is not searched for in a damaged file.
  std::vector<std::string> keys{"gold",        "diamond",       "gameLevel",   "scene",     "luckValue",
                                "offLineTime", "taskRushTime",  "dailyTimes",  "freeCard",  "lastLoginTime",
                                "getCardNum",  "settlementBox", "freeGacha",   "siginNum",  "siginindex",
                                "gachaAdd",    "tutorialStep",  "gameMainBox", "autoSkill", "isNewPlayer"};
  for (const std::string& cell : UserDBManager::BoardCellNames()) keys.push_back(cell);
  return keys;
}

// "12 preferences and the record \"playerVo\"", or "nothing".
std::string SalvageSummary(const engine::ProfileSalvage& salvage) {
  if (salvage.empty()) return "nothing";
  std::string text;
  if (!salvage.prefs.empty())
    text = std::to_string(salvage.prefs.size()) + (salvage.prefs.size() == 1 ? " preference" : " preferences");
  // Parts are joined by commas, so twelve preferences and the player record give: 12 preferences,
  // "playerVo".
  for (const engine::SalvagedRecord& r : salvage.saves) text += (text.empty() ? "" : ", ") + ("\"" + r.key + "\"");
  return text;
}

// A folder given on the command line that does not exist: named, rather than a lock error.
std::optional<std::string> MissingFolder(const fs::path& path) {
  // A bare file name such as "profile.db" has no parent part and means the current folder, so
  // there is nothing to check.
  fs::path folder = path.parent_path();
  if (folder.empty()) return std::nullopt;
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return std::nullopt;
  if (fs::exists(folder, ec))
    return "Profile: cannot open " + path.string() + ": " + folder.string() + " is not a folder";
  return "Profile: cannot open " + path.string() + ": the folder " + folder.string() + " does not exist";
}

// Opening a profile makes every screen that opens stamp the last-seen time into it.
void Opened() {
  // Instance is looked up at each call instead of capturing a pointer, so the hook cannot hold a
  // manager that Close has destroyed.
  GameUtils::SetScreenShownHook([] { UserDBManager::Instance()->SetOffLineData(); });
}

}  // namespace

int ProfileOpenResult::ExitCode() const {
  switch (status) {
    case ProfileOpenStatus::Opened:
    case ProfileOpenStatus::Recovered:
      return 0;
    case ProfileOpenStatus::Locked:
      return ProfileStorage::kExitLocked;
    case ProfileOpenStatus::Failed:
      return ProfileStorage::kExitFailed;
  }
  // Reached only with a value outside the enumerators; without a default case the compiler can
  // warn when a new status is not handled above.
  return ProfileStorage::kExitFailed;
}

ProfileOpenResult ProfileStorage::Open(const fs::path& requested, std::string_view dataFolder) {
  // Comes before every check below, so a failed Open leaves no profile open, not the previous one.
  Close();
  fs::path path = requested;
  if (path.empty()) {
    std::string why;
    auto fallback = ProfileDatabase::DefaultPath(dataFolder, &why);
    if (!fallback) return Failure(ProfileOpenStatus::Failed, {}, "Profile: no place for the player's profile: " + why);
    path = *fallback;
  }

  // Drops notices left from an earlier open; it has to run before the branches below post their
  // own.
  RecoveryNotice::Clear();
  if (auto missing = MissingFolder(path)) return Failure(ProfileOpenStatus::Failed, path, *missing);
  std::error_code ec;
  // An empty file opens as a new profile; if it was a player's, the player should hear of it.
  const bool wasEmpty = fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec;

  OpenProfile& profile = Current();
  engine::StorageOpenResult opened = profile.db.Open(path);
  ProfileOpenResult result;
  result.path = path;
  if (opened.ok()) {
    result.status = ProfileOpenStatus::Opened;
    if (wasEmpty) {
      Log::Error("Profile: " + path.string() + " was an empty file (0 bytes); started a new profile in it");
      RecoveryNotice::Post("Your saved game was empty, so a new game has started.");
    }
  } else if (opened.IsDamaged()) {
    // The damaged file may still hold something worth rescuing by hand: keep it beside the new one.
    std::string why;
    // The move has to succeed before anything new is created at this path; if it fails, the
    // function returns and no new profile takes the damaged file's place.
    auto moved = ProfileDatabase::MoveAside(path, &why);
    if (!moved)
      return Failure(ProfileOpenStatus::Failed, path,
                     "Profile: " + path.string() + " is damaged (" + Reason(opened.message, path) +
                         ") and could not be moved aside: " + why);
    // Whatever can still be read comes along into the new profile.
    engine::ProfileSalvage salvage =
        engine::ProfileSalvage::Read(*moved, KnownPreferenceKeys(), {std::string(profilekeys::kPlayerVo)});
    // The path is free now, so this second open creates a new file. If it fails, the message still
    // tells where the damaged one went.
    engine::StorageOpenResult fresh = profile.db.Open(path);
    if (!fresh.ok())
      return Failure(ProfileOpenStatus::Failed, path,
                     "Profile: moved the damaged " + path.string() + " to " + moved->string() +
                         " but cannot start a new profile: " + Reason(fresh.message, path));
    // Also true when there was nothing to write, which is why the lines below test salvage.empty()
    // separately. The log line has three endings: nothing readable, readable and stored, or
    // readable but not stored. The player's notice treats the first and last alike, as a new game.
    bool kept = salvage.empty() || salvage.WriteInto(profile.db);
    std::string line = "Profile: " + path.string() + " is damaged (" + Reason(opened.message, path) +
                       "); moved it to " + moved->string() + " and started a new profile";
    if (!salvage.empty())
      line += kept ? " with what could still be read: " + SalvageSummary(salvage)
                   : "; what could still be read could not be stored";
    Log::Error(line);
    RecoveryNotice::Post(
        "Your saved game was damaged. " +
        std::string(salvage.empty() || !kept ? "A new game has started" : "What could be read was kept") +
        "; the damaged file is kept at " + moved->string());
    result.status = ProfileOpenStatus::Recovered;
    result.movedAside = *moved;
  } else if (opened.status == StorageStatus::Locked) {
    return Failure(
        ProfileOpenStatus::Locked, path,
        "Profile: " + path.string() + " is in use by another running copy of the game; close that copy first");
  } else {
    return Failure(ProfileOpenStatus::Failed, path,
                   "Profile: cannot open " + path.string() + ": " + Reason(opened.message, path));
  }
  profile.inMemory = false;
  // Only the opened and recovered paths get here; the failure branches have returned, so they
  // leave no hook behind.
  Opened();
  return result;
}

ProfileOpenResult ProfileStorage::OpenInMemory() {
  Close();
  OpenProfile& profile = Current();
  engine::StorageOpenResult opened = profile.db.Open(ProfileDatabase::kInMemory);
  if (!opened.ok())
    return Failure(ProfileOpenStatus::Failed, {}, "Profile: cannot open an in-memory profile: " + opened.message);
  profile.inMemory = true;
  Opened();
  ProfileOpenResult result;
  result.status = ProfileOpenStatus::Opened;
  return result;
}

// The hook goes first: a screen shown after the manager is destroyed would create a new one and,
// with the database closed, make it fall back to memory. SaveData is not called here, so record
// changes must be saved before closing.
void ProfileStorage::Close() {
  GameUtils::SetScreenShownHook({});
  UserDBManager::DestroyInstance();
  Current().db.Close();
  Current().inMemory = false;
}

bool ProfileStorage::IsOpen() { return Current().db.IsOpen(); }

fs::path ProfileStorage::CurrentPath() {
  const OpenProfile& profile = Current();
  // Uses Current, not Database, so asking for the path does not trigger the in-memory fallback.
  return profile.db.IsOpen() && !profile.inMemory ? profile.db.path() : fs::path();
}

ProfileDatabase& ProfileStorage::Database() {
  OpenProfile& profile = Current();
  // Once the fallback has opened, later calls skip this branch, which keeps it to one log line. If
  // even the in-memory open fails, the closed database is returned and the next call tries and
  // logs again.
  if (!profile.db.IsOpen()) {
    Log::Error("Profile: no profile file is open; this run's progress is kept in memory only");
    if (profile.db.Open(ProfileDatabase::kInMemory).ok()) profile.inMemory = true;
  }
  return profile.db;
}

engine::PreferenceStore& ProfileStorage::Prefs() { return Database().prefs(); }

engine::SaveStore& ProfileStorage::Saves() { return Database().saves(); }
