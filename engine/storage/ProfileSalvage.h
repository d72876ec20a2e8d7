#pragma once
// What can still be read from a damaged profile file: every preference and save record whose
// page is intact. Reads a scratch copy (the file and its journal), so the damaged file stays
// exactly as it was found for whoever wants to look at it later. Used when a profile is
// recovered, before a new one starts in its place.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace engine {

class ProfileDatabase;

struct SalvagedRecord {
  std::string key;
  std::string text;
};

struct ProfileSalvage {
  std::vector<PreferenceEntry> prefs;
  std::vector<SalvagedRecord> saves;
  std::string problem;  // the first read that failed, if any ("" when everything read)

  bool empty() const { return prefs.empty() && saves.empty(); }

  // Reads what it can. A scan of each table stops at the first damaged page; the keys the
  // caller knows (the game's own) are then each looked up on their own, as a look-up may take
  // a path around the damage.
  static ProfileSalvage Read(const std::filesystem::path& file, const std::vector<std::string>& knownPrefKeys,
                             const std::vector<std::string>& knownSaveKeys);
  // Writes everything into the open database in one transaction; false when that failed.
  bool WriteInto(ProfileDatabase& db) const;
};

}  // namespace engine
