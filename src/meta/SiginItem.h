#pragma once
// One day tile of the seven-day sign-in: the day's rewards and whether it is the current day,
// taken or locked. Any widget may be missing from a tile's layout; a missing one is skipped.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class SiginItem : public engine::Component {
 public:
  engine::Handle<engine::Text> txtDayNum;
  engine::Handle<engine::Image> imgGold, imgDiamond, imgCardS, imgCardH;
  engine::Handle<engine::Text> txtGoldValue, txtDiamondValue, txtCardS, txtCardH;
  engine::Handle<engine::Node> currentShow, lockShow, gettedShow;

  void ResetItem(int index);

  std::string TypeName() const override { return "SiginItem"; }

 protected:
  void OnReady() override;

 private:
  static constexpr float kRewardSpacing = 68;
  // The room one reward needs beside another: its icon or its widest amount, with a margin.
  static constexpr float kRewardWidth = 88;
  static constexpr float kRewardY = 8;
  void FindWidgets();
  void LineUpRewards();
  bool found_ = false;
};
