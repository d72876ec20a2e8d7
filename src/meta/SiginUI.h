#pragma once
// The seven-day sign-in: seven day tiles, and the current day's reward taken plain or doubled by
// a rewarded video, once per task day. A child screen of the UI root (Game.SiginUI).
#include <vector>

#include "engine/scene/Handle.h"
#include "ui/ScreenBase.h"

class BtnClick;
class SiginItem;

class SiginUI : public ScreenBase {
 public:
  inline static const std::string kTipReceived = "Received";

  engine::Handle<BtnClick> btnGetNor, btnGetDouble, btnClose;
  std::vector<engine::Handle<SiginItem>> items;  // one per day, in day order

  void ShowUI();
  void ResetUI();
  void ClickGet();
  void ClickGetDouble();
  void ClickClose();

  std::string TypeName() const override { return "SiginUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
};
