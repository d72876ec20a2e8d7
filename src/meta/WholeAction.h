#pragma once
// One player action, stored whole: every preference key and the player record it writes are
// committed together, so a kill at any moment leaves the profile as it was before the action or
// as it is after it. An action begun inside another joins it.
#include <utility>

#include "engine/storage/ProfileDatabase.h"
#include "profile/ProfileStorage.h"

template <class Fn>
bool RunWholeAction(Fn&& fn) {
  engine::Transaction tx(ProfileStorage::Database());
  std::forward<Fn>(fn)();
  return tx.IsActive() ? tx.Commit() : false;
}
