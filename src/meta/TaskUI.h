#pragma once
// The daily task screen: one row per task of the day (claimable first, then in progress, then
// taken), the medal bar, the countdown to the next refresh and three gifts unlocked by the share
// of medals collected. A child screen of the UI root (Game.taskUI); its rows are made on the
// first opening and kept.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;
class MyBar;
class TaskItemUI;

class TaskUI : public ScreenBase {
 public:
  inline static const std::string kItemPath = "UI/taskItem";
  static constexpr int kGiftCount = 3;
  static constexpr std::array<float, kGiftCount> kGiftThreshold = {0.3f, 0.6f, 1.0f};
  inline static const std::array<std::string, kGiftCount> kGiftMarker = {"Task_Gift1", "Task_Gift2", "Task_Gift3"};
  inline static const std::array<std::string, kGiftCount> kGiftTakenTip = {"Already Have", "Received", "Received"};
  inline static const std::string kTipNoMedals = "Insufficient medals";
  static constexpr float kRowHeight = 138;
  static constexpr float kLightDegreesPerSecond = -80;

  engine::Handle<MyBar> taskBar;
  engine::Handle<engine::Text> txtExp;
  engine::Handle<engine::Text> txtTime;
  engine::Handle<BtnClick> btnClose, btnGift1, btnGift2, btnGift3;
  engine::Handle<engine::ScrollView> scroll;
  std::vector<engine::Handle<engine::Node>> norGift, highGift, lowGift, lightGift;
  std::vector<engine::Handle<TaskItemUI>> items;
  float barValue = 0;  // medal share at the last refresh

  void ShowUI();
  void ResetUI();
  // The countdown: seconds until the next refresh, shown from 0 up.
  void UpdateTime(float time);
  void GetGiftF() { GetGift(0); }
  void GetGiftS() { GetGift(1); }
  void GetGiftT() { GetGift(2); }
  void onCloseClick();

  // Medals collected and in all over today's tasks, and the share (0 when the total is 0).
  struct Medals {
    int collected = 0;
    int total = 0;
    float share() const { return total > 0 ? static_cast<float>(collected) / static_cast<float>(total) : 0.0f; }
  };
  static Medals CountMedals();
  // Today's tasks in row order: claimable, in progress, taken; list order within each.
  static std::vector<std::string> OrderedTasks();

  std::string TypeName() const override { return "TaskUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;

 private:
  void GetGift(int k);
  void MakeRows();
};
