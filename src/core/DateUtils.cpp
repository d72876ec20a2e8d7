#include "core/DateUtils.h"

#include <cmath>

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// "00" style: at least two digits, a minus sign in front of negative values.
std::string TwoDigits(float value) {
  if (!(std::fabs(value) < 9.0e18f)) return "00";  // NaN, infinities and absurd spans
  long long v = static_cast<long long>(value);
  bool negative = v < 0;
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace

int64_t DateUtils::GetCurrentSecond() { return engine::Clock::LocalSeconds(); }

std::string DateUtils::GetSimpleTime(float seconds) {
  // Single-precision on purpose: the countdown labels have always been computed this way.
  float h = std::floor(seconds / 3600.0f);
  float m = std::floor(seconds / 60.0f - h * 60.0f);
  float s = std::floor(seconds - m * 60.0f - h * 3600.0f);
  return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

bool DateUtils::IsSameDay(int64_t time1, int64_t time2) {
  // The difference of two int64 values always fits an unsigned 64-bit magnitude.
  uint64_t d = time1 >= time2 ? static_cast<uint64_t>(time1) - static_cast<uint64_t>(time2)
                              : static_cast<uint64_t>(time2) - static_cast<uint64_t>(time1);
  return d < 86400ULL;
}

engine::CivilTime DateUtils::GetDateTime(int64_t time) {
  // The epoch shifted into local time by the zone offset, then the seconds added on the wall
  // clock. The clock knows only today's offset, so a zone whose offset changed since 1970 (or
  // is in summer time now) reads shifted by that change.
  return engine::Clock::ToCivil(engine::Clock::UtcOffsetSeconds() + (time - 28800));
}

int64_t DateUtils::GetDayEndTime() {
  int64_t today =
      FloorDiv(engine::Clock::LocalMicros(), engine::Clock::kSecondsPerDay * engine::Clock::kMicrosPerSecond);
  return (today + 1) * engine::Clock::kSecondsPerDay;
}
