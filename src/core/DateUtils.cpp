#include "core/DateUtils.h"

#include <cmath>

#include "core/GameClock.h"

namespace {

constexpr int64_t kMillisPerDay = 86400LL * 1000;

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

int64_t DateUtils::GetCurrentSecond() {
  int64_t ms = GameClock::LocalMillis();
  int64_t q = FloorDiv(ms, 1000);
  int64_t r = ms - q * 1000;
  if (r > 500 || (r == 500 && (q & 1) != 0)) ++q;
  return q;
}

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

DateTime DateUtils::GetDateTime(int64_t time) {
  // The epoch is turned into local time with the zone's offset at the epoch itself, then the
  // seconds are added on the wall clock; a time zone whose offset changed since 1970 reads
  // shifted by that change, as it always has.
  return FromEpochSeconds(GameClock::UtcOffsetSeconds(0) + (time - 28800));
}

int64_t DateUtils::GetDayEndTime() {
  int64_t today = FloorDiv(GameClock::LocalMillis(), kMillisPerDay);
  return (today + 1) * 86400;
}

DateTime DateUtils::FromEpochSeconds(int64_t seconds) {
  int64_t days = FloorDiv(seconds, 86400);
  int64_t rest = seconds - days * 86400;
  // Civil date from a day count (proleptic Gregorian calendar).
  int64_t z = days + 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  DateTime out;
  out.year = static_cast<int>(y);
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}
