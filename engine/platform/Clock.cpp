/*
 * Supplies local time from the system clock or from a manual value, and converts between seconds
 * and calendar fields. All readings go through one process-wide ClockState. LocalMicros is the
 * base reading: LocalSeconds rounds it, LocalTicks shifts its epoch, and UtcSeconds takes the
 * offset off the rounded value. The calendar conversions use no clock state, and floor division
 * keeps them right before 1970.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

struct ClockState {
  bool manual = false;
  int64_t manualMicros = 0;
  int32_t manualOffset = 0;
};

ClockState& State() {
  static ClockState state;
  return state;
}

int64_t SystemUtcMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The offset is looked up for the given instant, so it follows daylight saving; a failed
// conversion counts as UTC.
int32_t SystemOffsetAt(int64_t utcSeconds) {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

// Floor division; the C++ operator truncates towards zero, which is wrong before 1970.
int64_t FloorDiv(int64_t a, int64_t b) {
  // For -1 / 86400 the operator gives 0 with a remainder of -1; the signs differ, so the result
  // becomes -1, the day before the epoch.
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day at the very end. 1970-01-01 becomes year
  // 1969 with era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2 ? 1 : 0;
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

int64_t Clock::LocalMicros() {
  ClockState& s = State();
  // The manual value is already local time, so no offset is added.
  if (s.manual) return s.manualMicros;
  int64_t utc = SystemUtcMicros();
  return utc + int64_t{SystemOffsetAt(FloorDiv(utc, kMicrosPerSecond))} * kMicrosPerSecond;
}

int64_t Clock::LocalSeconds() {
  int64_t micros = LocalMicros();
  int64_t whole = FloorDiv(micros, kMicrosPerSecond);
  int64_t rest = micros - whole * kMicrosPerSecond;
  const int64_t half = kMicrosPerSecond / 2;
  // rest is never negative, even before 1970, so one test serves both sides: 2.5 s stays at 2 and
  // 3.5 s goes to 4.
  if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
  return whole;
}

int64_t Clock::LocalTicks() {
  // 0001-01-01 lies 719162 days before 1970-01-01.
  constexpr int64_t kEpochOffsetMicros = 719162LL * kSecondsPerDay * kMicrosPerSecond;
  return (LocalMicros() + kEpochOffsetMicros) * 10;
}

int32_t Clock::UtcOffsetSeconds() {
  ClockState& s = State();
  if (s.manual) return s.manualOffset;
  return SystemOffsetAt(FloorDiv(SystemUtcMicros(), kMicrosPerSecond));
}

int64_t Clock::UtcSeconds() { return LocalSeconds() - UtcOffsetSeconds(); }

void Clock::SetManual(int64_t localSeconds, int32_t utcOffsetSeconds) {
  SetManualMicros(localSeconds * kMicrosPerSecond, utcOffsetSeconds);
}

void Clock::SetManualMicros(int64_t localMicros, int32_t utcOffsetSeconds) {
  ClockState& s = State();
  s.manual = true;
  s.manualMicros = localMicros;
  s.manualOffset = utcOffsetSeconds;
}

void Clock::Advance(int64_t seconds) { AdvanceMicros(seconds * kMicrosPerSecond); }

void Clock::AdvanceMicros(int64_t micros) {
  ClockState& s = State();
  // However far a script or a test pushes it, the clock stops at the end of time rather than
  // wrap into the past.
  if (s.manual && __builtin_add_overflow(s.manualMicros, micros, &s.manualMicros))
    s.manualMicros = micros > 0 ? INT64_MAX : INT64_MIN;
}

void Clock::UseSystem() { State().manual = false; }
bool Clock::IsManual() { return State().manual; }

CivilTime Clock::ToCivil(int64_t localSeconds) {
  // Flooring keeps secs within 0..86399: -1 gives day -1 and second 86399, which is 1969-12-31
  // 23:59:59.
  int64_t days = FloorDiv(localSeconds, kSecondsPerDay);
  int64_t secs = localSeconds - days * kSecondsPerDay;
  // Inverse of DaysFromCivil.
  int64_t z = days + 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  // Takes out the leap days passed so far in the era, so that dividing by 365 gives the year.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March as 0, so 10 and 11 are January and February of the next calendar
  // year.
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  CivilTime c;
  c.year = static_cast<int>(y);
  c.month = static_cast<int>(m);
  c.day = static_cast<int>(d);
  c.hour = static_cast<int>(secs / 3600);
  c.minute = static_cast<int>(secs / 60 % 60);
  c.second = static_cast<int>(secs % 60);
  // Day 0 was a Thursday, hence the 4. The remainder can be negative: day -5 gives -1, corrected
  // to 6, a Saturday.
  int64_t wd = (days + 4) % 7;
  c.weekday = static_cast<int>(wd < 0 ? wd + 7 : wd);
  return c;
}

int64_t Clock::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  // Normalise the month first so that month 13 or 0 roll into the neighbouring year.
  int64_t m0 = int64_t{month} - 1;
  int64_t y = int64_t{year} + FloorDiv(m0, 12);
  int64_t m = m0 - FloorDiv(m0, 12) * 12 + 1;
  // The day is added as a plain offset from the first of the month, so day 0 or 32 rolls over too.
  int64_t days = DaysFromCivil(y, m, 1) + int64_t{day} - 1;
  return days * kSecondsPerDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + int64_t{second};
}

// The old state is saved in the initialiser list, before SetManual overwrites it. Nested scopes
// must therefore end in reverse order, as they do on the stack.
ManualClockScope::ManualClockScope(int64_t localSeconds, int32_t utcOffsetSeconds)
    : wasManual_(Clock::IsManual()), previousMicros_(State().manualMicros), previousOffset_(State().manualOffset) {
  Clock::SetManual(localSeconds, utcOffsetSeconds);
}

ManualClockScope::~ManualClockScope() {
  if (wasManual_)
    Clock::SetManualMicros(previousMicros_, previousOffset_);
  else
    Clock::UseSystem();
}

}  // namespace engine
