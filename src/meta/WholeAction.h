#pragma once
// Runs one player action (a payout, a claim, an opened box) so that every preference key and
// the player record it writes are committed together, or not at all. Actions nest: an inner
// one joins the outer commit.
#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/ProfileDatabase.h"
#include "profile/ProfileStorage.h"

template <class Fn>
void WholeAction(Fn&& fn) {
  engine::Transaction tx(ProfileStorage::Database());
  std::forward<Fn>(fn)();
  if (!tx.Commit())
    engine::Log::Error(
        "WholeAction: the profile could not commit the action; the profile file keeps its state from before it");
}
