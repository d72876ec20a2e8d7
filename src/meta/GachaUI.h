#pragma once
// The gacha wheel: reward slots around the screen and a marker that runs from slot to slot,
// fast at first, then slowing into the slot chosen in advance by weight. The slot is granted
// and stored when it is chosen; the run of the marker only shows it, and the reward panel opens
// when it stops. A child screen of the UI root (Game.gachaUI).
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "meta/GetBoxVo.h"
#include "ui/ScreenBase.h"

class BtnClick;
class GachaItem;

class GachaUI : public ScreenBase {
 public:
  struct StepData {
    int index = 0;       // the slot the marker moves to
    float waitTime = 0;  // seconds to wait before moving there
  };

  std::vector<engine::Handle<GachaItem>> rewardList;  // the slots in wheel order
  engine::Handle<engine::Node> signNode;
  engine::Handle<BtnClick> btnDoGacha, btnGetVideo, btnClose;
  engine::Handle<engine::Text> txtTime;
  // Above the countdown: what it counts to; hidden with it while a free spin waits.
  engine::Handle<engine::Text> nextCaption;
  engine::Handle<engine::Node> timeRow;
  inline static const std::string kCaptionNext = "Next free spin";
  inline static const std::string kCaptionReady = "Your free spin is ready!";
  int targetIndex = 0;
  float durationVal = 0.005f;
  int loopTimes = 3;
  int startLoopTime = 4;
  float startDur = 0.01f;
  std::vector<StepData> m_pieceList;
  float m_time = 0;
  bool m_isStart = false;
  size_t m_playIdx = 0;
  GetBoxVoList rewardLines;  // what the running spin granted, shown when it stops

  void ShowUI();
  // Shows the spin button while a free spin is left, else the video button.
  void ResetUI();
  void onDoGachaClick();
  void GetVideoClick();
  void ClickClose();
  // Builds the run of the marker from the slot it stands on to target (clamped to the slots).
  void DoGacha(int _targetIndex);
  int getRightIndex(int idx) const;
  void setPostion(int index);
  void OnGachaFinish();
  // The reward panel closed over this screen: the hero badges pulse to their new count.
  void OnGetReward();
  void UpdateTime(float time);
  int SlotCount() const { return static_cast<int>(rewardList.size()); }

  std::string TypeName() const override { return "GachaUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;
};
