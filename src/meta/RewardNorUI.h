#pragma once
// The reward panel: a plain list of reward lines shown after gifts, sign-in, spins and
// purchases (no reveal animation). A screen under the UI root (Game.rewardNorUI), opened with
// Game.ShowNorRewardUI; its tiles are kept for the next list.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "meta/GetBoxVo.h"
#include "ui/ScreenBase.h"

class BtnClick;
class NorRewardItem;

class RewardNorUI : public ScreenBase {
 public:
  inline static const std::string kItemPath = "UI/nor_reward_Item";
  static constexpr float kTileGap = 16;

  engine::Handle<BtnClick> btnGet;
  engine::Handle<BtnClick> btnClose;  // the cross at the top right, same as btnGet
  engine::Handle<engine::ScrollView> scroll;
  engine::Handle<engine::Image> imgRotate;
  std::vector<engine::Handle<NorRewardItem>> listRewItem;

  void ShowUI(const GetBoxVoList& list);
  void onCloseClick();

  std::string TypeName() const override { return "RewardNorUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;

 private:
  bool scrollPlaced_ = false;
  engine::Vec3 initScroll_{}, lessScroll_{};
};
