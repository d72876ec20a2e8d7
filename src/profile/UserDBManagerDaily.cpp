// UserDBManager: the daily clock when the device's clock is set back, and the refresh's share of
// the daily systems. A clock moved back must never hand out a second day: the day refreshes only
// forwards, and the daily-shop window only ends 24 hours after it began.
#include "core/DateUtils.h"
#include "engine/storage/PreferenceStore.h"
#include "profile/ProfileKeys.h"
#include "profile/UserDBManager.h"

using namespace profilekeys;

namespace {

constexpr int64_t kDay = 86400;

}  // namespace

void UserDBManager::CheckTaskDay(int64_t now) {
  if (TimeDifference(now, taskRushTime) >= kDay) {
    ResetTask();
    return;
  }
  MendTaskRushTime(now);
}

bool UserDBManager::MendTaskRushTime(int64_t now) {
  // The next refresh is never more than a day away; further means the clock went back. The
  // countdown would read two days or more and the same day would come round twice.
  if (TimeDifference(taskRushTime, now) <= kDay) return false;
  taskRushTime = DateUtils::GetDayEndTime();
  WriteTime(kTaskRushTime, taskRushTime);
  return true;
}

bool UserDBManager::DaliyWindowOver(int64_t now) {
  int64_t passed = TimeDifference(now, lastLoginTime);
  if (passed >= kDay) return true;
  if (passed < 0) {
    // Set back: the window starts again from now, with its claims still counted, so it can
    // neither end early nor stay shut for as long as the clock went back.
    lastLoginTime = now;
    WriteTime(kLastLoginTime, now);
  }
  return false;
}

void UserDBManager::OnNewTaskDay() {
  // The wheel's countdown promises a spin at the refresh: a player who used it gets a new one.
  if (freeGacha > 0) return;
  freeGacha = 1;
  WriteInt("freeGacha", freeGacha);
}
