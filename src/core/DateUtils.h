#pragma once
// The game's clock in whole local seconds, day windows and countdown text. Stateless; "now"
// comes from the engine clock, which tests and scripts can set by hand. A local second counts
// the device's wall clock from 1970-01-01 00:00 local time (Unix time plus the zone offset).
#include <cstdint>
#include <string>

#include "engine/platform/Clock.h"

class DateUtils {
 public:
  // Local now in whole seconds, rounded to the nearest second (halves to even).
  static int64_t GetCurrentSecond();
  // "hh:mm:ss" of a countdown in seconds (hours grow past two digits when needed).
  static std::string GetSimpleTime(float seconds);
  // True when the two times are less than 24 hours apart (not a calendar test).
  static bool IsSameDay(int64_t time1, int64_t time2);
  // 1970-01-01 00:00 UTC seen on the device's local clock, plus (time - 28800) seconds.
  static engine::CivilTime GetDateTime(int64_t time);
  // Local seconds of the next local midnight.
  static int64_t GetDayEndTime();
};
