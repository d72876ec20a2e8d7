#pragma once
// Stored values the game cannot use, brought back into range once at start-up: negative
// currencies and counters, a purchase count below one, a level or sign-in day outside its range,
// board cards no configuration record knows, heroes below level one. One error line names every
// change; when the record changed, its loaded form is kept beside it in the save store.
#include <cstdint>
#include <string>
#include <vector>

class UserDBManager;

class ProfileRanges {
 public:
  // Fixes u's loaded fields in place and writes the fixed preference keys; the record itself is
  // saved by the caller. Returns the changes made ("\"gold\" -5 -> 0"), empty when none.
  static std::vector<std::string> Apply(UserDBManager& u, int64_t now);
};
