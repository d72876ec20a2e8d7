#pragma once
// A returning player's stored record and time stamps as found at start-up. Whatever is missing
// or unreadable is rebuilt the way a first start builds it (board with the starting card, tasks
// drawn, stamps from now), and everything readable is kept as stored. Used once by InitUserDB.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profile/PlayerVo.h"

struct ReturningProfile {
  PlayerVo record;
  int64_t lastLoginTime = 0;
  int64_t taskRushTime = 0;
  int64_t offLineTime = 0;

  // What had to be rebuilt, one piece each: "\"playerVo\" (missing)", "\"taskRushTime\"
  // (unreadable: \"x\")". Empty when everything was found.
  std::vector<std::string> rebuilt;

  // Reads the record and the three stamps from the open profile. Stores nothing.
  static ReturningProfile Load(int64_t now, const std::vector<std::string>& cellNames);
  bool complete() const { return rebuilt.empty(); }
  // Stores the rebuilt marker and stamps, keeps a copy of a record that could not be read in
  // full under "playerVo.broken-<date>-<time>", and logs one error line naming what was rebuilt.
  // The record itself is saved by the caller.
  void Repair(int64_t now) const;

 private:
  bool markerMissing_ = false;
  bool lastLoginRebuilt_ = false;
  bool taskRushRebuilt_ = false;
  std::optional<std::string> unreadableText_;
};
