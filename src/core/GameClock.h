#pragma once
// The game's wall clock: UTC milliseconds plus the device's zone offset. DateUtils reads time only
// through here, so tests (and the engine's injectable clock) can move the game's "now" freely.
#include <cstdint>
#include <functional>

class GameClock {
 public:
  struct Source {
    std::function<int64_t()> unixMillis;                    // UTC milliseconds since 1970-01-01
    std::function<int32_t(int64_t unixSeconds)> utcOffset;  // seconds east of UTC at that instant
  };

  static int64_t UnixMillis();
  static int32_t UtcOffsetSeconds(int64_t unixSeconds);
  // Milliseconds of the local wall clock since 1970-01-01 00:00 local time.
  static int64_t LocalMillis();
  // An empty member falls back to the system clock or the system time zone.
  static void SetSource(Source source);
  static void ResetToSystem() { SetSource({}); }
};
