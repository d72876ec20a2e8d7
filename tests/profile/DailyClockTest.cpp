// The daily clock when the device's clock is set back, and the refresh's free spin.
#include <gtest/gtest.h>

#include "profile/ProfileFixture.h"

namespace profiletest {
namespace {

std::string Quoted(int64_t time) { return "\"" + std::to_string(time) + "\""; }

TEST_F(ProfileTest, ClockSetBackNeverOpensTheDayAgain) {
  struct Case {
    int64_t back;
    bool moved;  // the next refresh moves to the coming midnight
  };
  // 15:00, nine hours before the refresh: back more than 15 hours puts it over a day away.
  for (Case c : {Case{kHour, false}, Case{14 * kHour, false}, Case{16 * kHour, true}, Case{5 * kDay, true}}) {
    SCOPED_TRACE(c.back);
    FreshProfile();
    UserDBManager& u = Start();
    u.GetSiginReward();
    u.OnSoldierKill("daobing", "qishi");
    u.SaveData();
    std::vector<std::string> tasks = u.playerVo.taskList;

    UserDBManager& back = Restart(-c.back);
    EXPECT_EQ(back.siginNum, 1) << "the day already signed stays signed";
    EXPECT_EQ(back.playerVo.taskList, tasks);
    EXPECT_EQ(back.GetSoldierKiller("daobing"), 1);
    int64_t left = back.UpdateDailyClock();
    EXPECT_LE(left, kDay) << "the countdown never reads more than a day";
    EXPECT_GE(left, 0);
    EXPECT_EQ(back.taskRushTime, c.moved ? Now() + left : kNextMidnight);
    EXPECT_EQ(back.playerVo.taskList, tasks) << "nothing refreshed";

    // The day turns once the clock reaches the (new) refresh time, and only then.
    engine::Clock::Advance(back.taskRushTime - Now() + 1);
    back.UpdateDailyClock();
    EXPECT_EQ(back.siginNum, 0);
    EXPECT_EQ(back.siginindex, 1);
    EXPECT_EQ(Stored()["taskRushTime"], Quoted(back.taskRushTime));
  }
}

TEST_F(ProfileTest, DailyShopWindowNeverEndsOnABackwardClock) {
  UserDBManager& u = Start();
  u.GetShopDaliy();
  u.GetShopDaliy();
  engine::Clock::SetManual(kStart - 3 * kDay, kOffset);
  u.CheckDaliyDate();
  EXPECT_EQ(u.dailyTimes, 2) << "the claims stay counted";
  EXPECT_EQ(u.lastLoginTime, kStart - 3 * kDay) << "the window starts again from the clock's time";
  engine::Clock::Advance(kDay - 1);
  u.CheckDaliyDate();
  EXPECT_EQ(u.dailyTimes, 2);
  engine::Clock::Advance(1);
  u.CheckDaliyDate();
  EXPECT_EQ(u.dailyTimes, 0);
  EXPECT_EQ(Stored()["lastLoginTime"], Quoted(kStart - 2 * kDay));
}

TEST_F(ProfileTest, RefreshGivesOneFreeSpinOnlyWhenNoneIsLeft) {
  for (int spins : {0, 1, 3}) {
    SCOPED_TRACE(spins);
    FreshProfile();
    UserDBManager& u = Start();
    u.freeGacha = spins;
    engine::Clock::Advance(u.taskRushTime - Now() + 1);
    u.UpdateDailyClock();
    EXPECT_EQ(u.freeGacha, spins == 0 ? 1 : spins);
    EXPECT_EQ(Stored()["freeGacha"], spins == 0 ? "1" : "");
  }
}

}  // namespace
}  // namespace profiletest
