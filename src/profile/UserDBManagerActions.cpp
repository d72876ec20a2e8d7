// UserDBManager: player actions as single transactions, and the way back when one fails.
#include "engine/log/Log.h"
#include "engine/storage/ProfileDatabase.h"
#include "profile/ProfileStorage.h"
#include "profile/UserDBManager.h"

using engine::Log;

bool UserDBManager::RunAction(const std::function<void()>& fn) {
  engine::ProfileDatabase& db = ProfileStorage::Database();
  if (db.InTransaction()) {
    // Joins the action (or start-up) under way: that one commits, or fails, for both.
    fn();
    return !db.TransactionFailed();
  }
  engine::Transaction tx(db);
  if (!tx.IsActive()) {
    // Carrying it out anyway would store its writes one by one: refuse it instead.
    Log::Error("Profile: cannot begin storing a player action; it was not carried out");
    return false;
  }
  // A copy of the profile costs far less than the commit that follows it, and it is the only
  // way back for the fields when the disk refuses the action.
  UserDBManager before(*this);
  try {
    fn();
  } catch (...) {
    tx.Rollback();
    Log::Error("Profile: a player action stopped half way; the profile is back as it was before it");
    RestoreAfterFailedAction(this, before);
    throw;
  }
  if (tx.Commit()) return true;
  Log::Error("Profile: a player action could not be stored; the profile is back as it was before it");
  RestoreAfterFailedAction(this, before);
  return false;
}

void UserDBManager::RestoreAfterFailedAction(UserDBManager* self, const UserDBManager& before) {
  // The action may have closed the profile (a restart): self is then gone and must not be touched.
  if (_instance.get() != self) return;
  *self = before;
  if (Events().profileRestored) Events().profileRestored();
}
