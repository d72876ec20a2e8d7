#pragma once
// The offline-income offer: 100 gold for each whole minute away, at most 180 minutes, taken as
// it is or doubled by a rewarded video. Opened once per run, on the first entry into Main,
// when the profile says it is due. A child screen of the interface root (Game.offLineUI).
#include <cstdint>
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;

class OffLineUI : public ScreenBase {
 public:
  static constexpr int kGoldPerMinute = 100;
  static constexpr int kMaxMinutes = 180;

  engine::Handle<BtnClick> btnGet;
  engine::Handle<BtnClick> btnDouble;
  engine::Handle<engine::Text> txtGold;
  engine::Handle<engine::Text> txtTime;
  engine::Handle<engine::Image> imgRotate;
  engine::Handle<engine::Node> imgFull;
  int gold = 0;

  // Whole minutes between the last stamp and now, 0 .. 180 (a clock set back counts as 0).
  static int MinutesAway(int64_t now, int64_t offLineTime);
  static std::string TimeText(int minutes);

  void ShowUI();
  void onGetClick();
  void onGetDoubleClick();
  // Pays the offer times multiplier, once: the gold, the offline task and the record commit
  // together, and the offer is spent. False when there was nothing left to pay.
  bool Pay(int multiplier);
  bool IsPaid() const { return paid_; }

  std::string TypeName() const override { return "OffLineUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 private:
  bool paid_ = false;
};
