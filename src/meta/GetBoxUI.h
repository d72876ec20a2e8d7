#pragma once
// The box summary: every reward line of an opened box as a tile in a scrolling list, under the
// one-by-one reveal overlay. Counts the box-opening task for every box shown. A screen under the
// UI root (Game.getboxUI); its tiles are kept for the next box.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "meta/GetBoxVo.h"
#include "ui/ScreenBase.h"

class BtnClick;
class GetBoxItem;
class ShowBoxRewardUI;

class GetBoxUI : public ScreenBase {
 public:
  inline static const std::string kItemPath = "UI/getBoxItem";
  static constexpr float kTileGap = 16;

  engine::Handle<BtnClick> btnGet;
  engine::Handle<BtnClick> btnClose;  // the cross at the top right, same as btnGet
  engine::Handle<engine::ScrollView> scroll;
  engine::Handle<engine::Image> imgRotate;
  engine::Handle<ShowBoxRewardUI> boxRewardUI;
  std::vector<engine::Handle<GetBoxItem>> listBoxItem;
  engine::Vec3 initScoll{};
  engine::Vec3 lessScoll{};
  engine::Handle<engine::UIRect> rectScroll;

  void ShowUI(const GetBoxVoList& list);
  void onCloseClick();

  std::string TypeName() const override { return "GetBoxUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;

 private:
  bool scrollPlaced_ = false;
};
