#pragma once
// The game's wall clock: local seconds (whole seconds since 1970-01-01 00:00 of the local clock,
// that is UTC plus the local UTC offset) and the offset itself. Process-wide; it reads the system
// clock by default, and tests and scripts switch it to a manual time they move by hand.
#include <cstdint>

namespace engine {

// A local date and time broken into fields (no time zone: the fields are what the wall shows).
struct CivilTime {
  int year = 1970;
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;   // 0..59
  int second = 0;   // 0..59
  int weekday = 4;  // 0 Sunday .. 6 Saturday (1970-01-01 was a Thursday)
};

class Clock {
 public:
  static constexpr int64_t kSecondsPerDay = 86400;
  static constexpr int64_t kMicrosPerSecond = 1000000;

  // Local now in whole seconds, rounded to the nearest second (halves to even).
  static int64_t LocalSeconds();
  // Local now in microseconds (the same clock, unrounded).
  static int64_t LocalMicros();
  // Local now in 100-nanosecond ticks since 0001-01-01 00:00 of the local clock.
  static int64_t LocalTicks();
  // UTC now in whole seconds (LocalSeconds minus the offset).
  static int64_t UtcSeconds();
  // Seconds to add to UTC to get local time (east of Greenwich is positive).
  static int32_t UtcOffsetSeconds();

  // Freezes the clock at a local time; it moves only through Advance. The offset is kept with it.
  static void SetManual(int64_t localSeconds, int32_t utcOffsetSeconds = 0);
  static void SetManualMicros(int64_t localMicros, int32_t utcOffsetSeconds = 0);
  // Moves a manual clock forward (or back, when negative); ignored on the system clock.
  static void Advance(int64_t seconds);
  static void AdvanceMicros(int64_t micros);
  static void AdvanceDays(int64_t days) { Advance(days * kSecondsPerDay); }
  // Back to the system clock and the system's time zone.
  static void UseSystem();
  static bool IsManual();

  // Calendar fields of a local-seconds value (proleptic Gregorian, any year).
  static CivilTime ToCivil(int64_t localSeconds);
  // Local seconds of a calendar date and time (fields out of range roll over, as in mktime).
  static int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

// Installs a manual clock for a scope and restores the previous mode afterwards (tests).
class ManualClockScope {
 public:
  explicit ManualClockScope(int64_t localSeconds, int32_t utcOffsetSeconds = 0);
  ~ManualClockScope();
  ManualClockScope(const ManualClockScope&) = delete;
  ManualClockScope& operator=(const ManualClockScope&) = delete;

 private:
  bool wasManual_;
  int64_t previousMicros_;
  int32_t previousOffset_;
};

}  // namespace engine
