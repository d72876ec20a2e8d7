#pragma once
// How many attackers aim at one unit, near and far, and how many of each it should draw at
// most. A plain value inside every BasicSoldier.
#include <cstdint>

struct AimVO {
  int32_t nearNum = 0;
  int32_t farNum = 0;
  int32_t nearLimitNum = 3;
  int32_t farLimitNum = 1;

  AimVO() = default;
  AimVO(int32_t nearLimit, int32_t farLimit) : nearLimitNum(nearLimit), farLimitNum(farLimit) {}

  void AddNum(bool isFar) { (isFar ? farNum : nearNum) += 1; }
  void ReduceNum(bool isFar) { (isFar ? farNum : nearNum) -= 1; }
  bool CanAdd(bool isFar) const { return isFar ? farNum < farLimitNum : nearNum < nearLimitNum; }
};
