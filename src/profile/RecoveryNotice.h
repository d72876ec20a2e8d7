#pragma once
// What the player is told after the profile had to be recovered: start-up posts one line (where
// the damaged copy was kept), the first main-screen frame takes it and shows it. Process-wide,
// main thread only; a new profile open clears what was not shown.
#include <functional>
#include <optional>
#include <string>

class RecoveryNotice {
 public:
  // Adds a line; several recoveries in one start-up are shown together.
  static void Post(const std::string& line);
  // The text to show, once; nothing when there is nothing to tell.
  static std::optional<std::string> Take();
  static void Clear();
  // Hands a posted notice to show (the first main-screen frame after the recovery).
  static void ShowIfPosted(const std::function<void(const std::string&)>& show);
};
