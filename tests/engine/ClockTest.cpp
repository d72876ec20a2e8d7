/*
 * Checks Clock in both its modes: manual, where time stands still until a test moves it, and
 * system, which follows the process's time zone. Both the clock mode and TZ are shared by the
 * whole process, so tests change them through ManualClockScope and TimeZoneScope. The civil
 * conversions are plain arithmetic on a count of seconds and need neither.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/platform/Clock.h"

using namespace engine;

namespace {

// Sets TZ for one test and restores it (and the system clock) afterwards.
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* tz) {
    // The value is copied because the setenv below may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again; changing the variable alone need not reach its local time
    // functions.
    tzset();
  }
  ~TimeZoneScope() {
    if (hadOld_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  // Tells a TZ that was unset from one that was set but empty: the two can mean different zones,
  // so they are restored differently.
  bool hadOld_ = false;
};

}  // namespace

TEST(Clock, ManualTimeMovesOnlyWhenAdvanced) {
  const int64_t start = Clock::FromCivil(2024, 2, 28, 23, 0, 0);
  // The start is local time, so UTC lies 8 hours before it.
  ManualClockScope scope(start, 8 * 3600);
  EXPECT_TRUE(Clock::IsManual());
  EXPECT_EQ(Clock::LocalSeconds(), start);
  EXPECT_EQ(Clock::LocalSeconds(), start) << "frozen between calls";
  EXPECT_EQ(Clock::UtcOffsetSeconds(), 8 * 3600);
  EXPECT_EQ(Clock::UtcSeconds(), start - 8 * 3600);

  Clock::AdvanceDays(1);
  CivilTime t = Clock::ToCivil(Clock::LocalSeconds());
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29) << "a leap year";
  EXPECT_EQ(t.hour, 23);
  Clock::Advance(3600);
  t = Clock::ToCivil(Clock::LocalSeconds());
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  // 93600 s is 26 hours. After moving 25 hours forward, that leaves the clock one hour before the
  // start.
  Clock::Advance(-93600);
  EXPECT_EQ(Clock::LocalSeconds(), start - 3600);
}

TEST(Clock, WholeSecondsRoundToNearestWithHalvesToEven) {
  struct Case {
    int64_t micros;
    int64_t seconds;
  } cases[] = {
      {10'400'000, 10}, {10'500'000, 10}, {10'500'001, 11}, {11'500'000, 12}, {11'499'999, 11},
      {-500'000, 0},    {-1'500'000, -2}, {-1'400'000, -1}, {0, 0},
  };
  for (const auto& c : cases) {
    // The scope takes whole seconds, so the exact microseconds are set inside it. Simply adding
    // half a second and rounding down would turn 10.5 into 11, and cutting off the fraction would
    // turn -1.5 into -1.
    ManualClockScope scope(0);
    Clock::SetManualMicros(c.micros);
    EXPECT_EQ(Clock::LocalSeconds(), c.seconds) << c.micros << " us";
  }
}

TEST(Clock, TicksCountFromYearOne) {
  ManualClockScope scope(0);
  EXPECT_EQ(Clock::LocalTicks(), 621355968000000000LL) << "1970-01-01 00:00 in 100 ns ticks";
  Clock::AdvanceMicros(1);
  // One microsecond is ten ticks of 100 ns.
  EXPECT_EQ(Clock::LocalTicks(), 621355968000000010LL);
}

TEST(Clock, CivilConversionsCoverLeapYearsAndTimesBefore1970) {
  // The last field of each date is the weekday counted from Sunday as 0, so Thursday 1970-01-01
  // has 4. Second -1 must fall in the day before, at 23:59:59, which needs division that rounds
  // down.
  struct Case {
    int64_t seconds;
    CivilTime civil;
  } cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 4}},          {-1, {1969, 12, 31, 23, 59, 59, 3}},
      {951782400, {2000, 2, 29, 0, 0, 0, 2}}, {4107542399, {2100, 2, 28, 23, 59, 59, 0}},
      {4107542400, {2100, 3, 1, 0, 0, 0, 1}},  // 2100 is not a leap year
  };
  for (const auto& c : cases) {
    CivilTime t = Clock::ToCivil(c.seconds);
    EXPECT_EQ(t.year, c.civil.year) << c.seconds;
    EXPECT_EQ(t.month, c.civil.month) << c.seconds;
    EXPECT_EQ(t.day, c.civil.day) << c.seconds;
    EXPECT_EQ(t.hour, c.civil.hour) << c.seconds;
    EXPECT_EQ(t.minute, c.civil.minute) << c.seconds;
    EXPECT_EQ(t.second, c.civil.second) << c.seconds;
    EXPECT_EQ(t.weekday, c.civil.weekday) << c.seconds;
    EXPECT_EQ(Clock::FromCivil(t.year, t.month, t.day, t.hour, t.minute, t.second), c.seconds);
  }
  EXPECT_EQ(Clock::FromCivil(2024, 13, 1), Clock::FromCivil(2025, 1, 1)) << "months roll over";
  EXPECT_EQ(Clock::FromCivil(2024, 0, 1), Clock::FromCivil(2023, 12, 1));
  EXPECT_EQ(Clock::FromCivil(2024, 3, 0), Clock::FromCivil(2024, 2, 29)) << "day 0 is the month before's last";
}

TEST(Clock, SystemClockIsUtcPlusTheZoneOffset) {
  Clock::UseSystem();
  {
    TimeZoneScope tz("XYZ-8");  // POSIX spelling of UTC+8
    EXPECT_EQ(Clock::UtcOffsetSeconds(), 8 * 3600);
    int64_t local = Clock::LocalSeconds();
    int64_t utc = static_cast<int64_t>(std::time(nullptr));
    // The two clocks are read one after the other, so a second may tick over in between, and
    // rounding can add another.
    EXPECT_NEAR(static_cast<double>(local - utc), 8 * 3600.0, 2.0);
  }
  {
    // POSIX counts the offset westwards, so the plus sign means behind UTC: -(18000 + 1800) =
    // -19800 s.
    TimeZoneScope tz("ABC+5:30");  // UTC-5:30
    EXPECT_EQ(Clock::UtcOffsetSeconds(), -(5 * 3600 + 1800));
    EXPECT_NEAR(static_cast<double>(Clock::UtcSeconds() - static_cast<int64_t>(std::time(nullptr))), 0.0, 2.0);
  }
  // A manual scope must take over even after the system clock has been in use.
  ManualClockScope scope(5);
  EXPECT_EQ(Clock::LocalSeconds(), 5);
}
