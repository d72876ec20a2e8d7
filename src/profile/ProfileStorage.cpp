#include "profile/ProfileStorage.h"

#include "core/GameUtils.h"
#include "engine/log/Log.h"
#include "engine/storage/ProfileDatabase.h"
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

OpenProfile& Current() {
  static OpenProfile profile;
  return profile;
}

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
  std::string prefix = path.string() + ": ";
  return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

// Opening a profile makes every screen that opens stamp the last-seen time into it.
void Opened() {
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
  return ProfileStorage::kExitFailed;
}

ProfileOpenResult ProfileStorage::Open(const fs::path& requested, std::string_view dataFolder) {
  Close();
  fs::path path = requested;
  if (path.empty()) {
    std::string why;
    auto fallback = ProfileDatabase::DefaultPath(dataFolder, &why);
    if (!fallback) return Failure(ProfileOpenStatus::Failed, {}, "Profile: no place for the player's profile: " + why);
    path = *fallback;
  }

  OpenProfile& profile = Current();
  engine::StorageOpenResult opened = profile.db.Open(path);
  ProfileOpenResult result;
  result.path = path;
  if (opened.ok()) {
    result.status = ProfileOpenStatus::Opened;
  } else if (opened.IsDamaged()) {
    // The damaged file may still hold something worth rescuing by hand: keep it beside the new one.
    std::string why;
    auto moved = ProfileDatabase::MoveAside(path, &why);
    if (!moved)
      return Failure(ProfileOpenStatus::Failed, path,
                     "Profile: " + path.string() + " is damaged (" + Reason(opened.message, path) +
                         ") and could not be moved aside: " + why);
    engine::StorageOpenResult fresh = profile.db.Open(path);
    if (!fresh.ok())
      return Failure(ProfileOpenStatus::Failed, path,
                     "Profile: moved the damaged " + path.string() + " to " + moved->string() +
                         " but cannot start a new profile: " + Reason(fresh.message, path));
    Log::Error("Profile: " + path.string() + " is damaged (" + Reason(opened.message, path) + "); moved it to " +
               moved->string() + " and started a new profile");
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

void ProfileStorage::Close() {
  GameUtils::SetScreenShownHook({});
  UserDBManager::DestroyInstance();
  Current().db.Close();
  Current().inMemory = false;
}

bool ProfileStorage::IsOpen() { return Current().db.IsOpen(); }

fs::path ProfileStorage::CurrentPath() {
  const OpenProfile& profile = Current();
  return profile.db.IsOpen() && !profile.inMemory ? profile.db.path() : fs::path();
}

ProfileDatabase& ProfileStorage::Database() {
  OpenProfile& profile = Current();
  if (!profile.db.IsOpen()) {
    Log::Error("Profile: no profile file is open; this run's progress is kept in memory only");
    if (profile.db.Open(ProfileDatabase::kInMemory).ok()) profile.inMemory = true;
  }
  return profile.db;
}

engine::PreferenceStore& ProfileStorage::Prefs() { return Database().prefs(); }

engine::SaveStore& ProfileStorage::Saves() { return Database().saves(); }
