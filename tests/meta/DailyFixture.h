#pragma once
// The booted game on a manual clock (2024-03-10 15:00, nine hours before the task refresh) with
// helpers for the daily screens: the day's tasks set by hand, the reward panel's lines read
// back, and a rewarded video watched to its end.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "meta/NorRewardItem.h"
#include "meta/RewardNorUI.h"
#include "services/AdNetwork.h"
#include "ui/ScreenFixture.h"

namespace dailytest {

inline const int64_t kStart = engine::Clock::FromCivil(2024, 3, 10, 15, 0, 0);
inline const int64_t kNextMidnight = engine::Clock::FromCivil(2024, 3, 11, 0, 0, 0);
constexpr int64_t kDay = 86400;

class DailyTest : public uitest::ScreenTest {
 protected:
  // Today's five tasks (ids of the shipped table), none claimed, no progress.
  void SetTasks(const std::vector<std::string>& ids) {
    Profile().playerVo.taskList = ids;
    Profile().playerVo.taskFinish.clear();
    Profile().playerVo.taskBag.Clear();
    Profile().ResetLastTask();
  }
  // "gold +2000", "diamond +25", "card dao_1 +2" for each tile the reward panel shows.
  std::vector<std::string> PanelLines() {
    std::vector<std::string> lines;
    RewardNorUI* panel = G().rewardNorUI.get();
    if (!panel || !panel->node()->ActiveInScene()) return lines;
    for (const auto& h : panel->listRewItem) {
      NorRewardItem* tile = h.get();
      if (!tile || !tile->node()->activeSelf()) continue;
      std::string kind = tile->imgGold->node()->activeSelf()     ? "gold"
                         : tile->imgDiamon->node()->activeSelf() ? "diamond"
                                                                 : "card";
      lines.push_back(kind + " " + tile->txtAddValue->text);
    }
    return lines;
  }
  void ClosePanel() { Click("RewardNorUI/btnGet"); }
  // The video panel counts down and pays.
  void WatchVideo() { Wait(AdNetwork::kVideoSeconds + 0.5f); }
  bool ShownNode(const std::string& name) {
    engine::Node* n = scene->Find(name);
    return n && n->ActiveInScene();
  }

  engine::ManualClockScope clock{kStart, 8 * 3600};
};

}  // namespace dailytest
