/*
 * Reads UTC time and the zone offset from a replaceable source, falling back to the system for
 * whichever function is empty. Local time is the sum of the two.
 */
#include "core/GameClock.h"

#include <chrono>
#include <ctime>

namespace {

GameClock::Source& Current() {
  static GameClock::Source source;
  return source;
}

int32_t SystemOffset(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A failed conversion counts as UTC.
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace

int64_t GameClock::UnixMillis() {
  if (Current().unixMillis) return Current().unixMillis();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t GameClock::UtcOffsetSeconds(int64_t unixSeconds) {
  if (Current().utcOffset) return Current().utcOffset(unixSeconds);
  return SystemOffset(unixSeconds);
}

int64_t GameClock::LocalMillis() {
  int64_t utc = UnixMillis();
  // Rounds down before 1970 too: -1 ms gives -(1000 / 1000) = -1, where plain division would give
  // 0.
  int64_t seconds = utc >= 0 ? utc / 1000 : -((-utc + 999) / 1000);
  return utc + static_cast<int64_t>(UtcOffsetSeconds(seconds)) * 1000;
}

void GameClock::SetSource(Source source) { Current() = std::move(source); }
