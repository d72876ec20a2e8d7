#pragma once
// A scenario script: one command a line, '#' starts a comment. Parsing checks the shape of
// every line up front so a typo fails before the game has run a single frame.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mbapp {

struct ScriptCommand {
  enum class Kind { Tap, TapIfShown, Drag, Wait, Frames, Clock, Console, Restart, Pref, Dump, Screenshot };
  Kind kind;
  int line = 0;                            // 1-based line in the script
  std::string text;                        // the line as written, for messages
  std::vector<std::string> names;          // tap/drag node names, console command, pref key, file
  double seconds = 0;                      // wait, clock
  int64_t number = 0;                      // frames, console argument, pref int value
  std::optional<std::string> stringValue;  // pref with a quoted text
};

struct ScriptError {
  int line;
  std::string message;
  std::string Describe() const;  // "line N: message"
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;
};

// Limits that keep a script finite and the clock meaningful: a day of play per wait or frames
// command, a century per clock jump.
inline constexpr double kMaxWaitSeconds = 86400;
inline constexpr int64_t kMaxFrames = 86400 * 60;
inline constexpr double kMaxClockSeconds = 100.0 * 365.25 * 86400;

ParsedScript ParseScript(const std::string& source);

}  // namespace mbapp
