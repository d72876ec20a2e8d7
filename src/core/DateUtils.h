#pragma once
// The game's clock in whole local seconds, day windows and countdown text. Stateless; all "now"
// readings come from GameClock. A local second counts the device's wall clock from
// 1970-01-01 00:00 local time (so it differs from Unix time by the zone offset).
#include <cstdint>
#include <string>

// A calendar moment of the device's local time.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DateTime&) const = default;
};

class DateUtils {
 public:
  // Local now in whole seconds, rounded to the nearest second (halves to even).
  static int64_t GetCurrentSecond();
  // "hh:mm:ss" of a countdown in seconds (hours grow past two digits when needed).
  static std::string GetSimpleTime(float seconds);
  // True when the two times are less than 24 hours apart (not a calendar test).
  static bool IsSameDay(int64_t time1, int64_t time2);
  // 1970-01-01 00:00 UTC seen on the device's local clock, plus (time - 28800) seconds.
  static DateTime GetDateTime(int64_t time);
  // Local seconds of the next local midnight.
  static int64_t GetDayEndTime();

  // Calendar fields of a count of seconds since 1970-01-01 00:00 (no zone applied).
  static DateTime FromEpochSeconds(int64_t seconds);
};
