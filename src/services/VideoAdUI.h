#pragma once
// The full-screen panel on which the desktop ad network plays a video: a countdown with its
// progress bar and a close button. A rewarded video earns its reward when the countdown runs
// out (the panel closes itself); closing it earlier, or the panel being hidden by anything
// else, ends the video without reward. A screen under the UI root, drawn over everything.
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;

class VideoAdUI : public ScreenBase {
 public:
  engine::Handle<engine::Text> txtCountdown;
  engine::Handle<engine::Text> txtReward;
  engine::Handle<engine::Image> imgProgress;
  engine::Handle<engine::Node> adShow;  // the advert's picture, gently bobbing
  engine::Handle<BtnClick> btnClose;

  float total = 0;
  float remaining = 0;
  bool playing = false;
  bool rewarded = false;

  // Shows the panel and starts a video of `seconds`.
  void Play(float seconds, bool isRewarded);
  // The close button: ends the video now (no reward while the countdown still runs).
  void onCloseClick();
  // The countdown text for the seconds left ("Reward in 5s", or "Ad ends in 5s").
  static std::string CountdownText(float secondsLeft, bool isRewarded);

  std::string TypeName() const override { return "VideoAdUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  void Finish(bool completed);
  void Refresh();
  float bob_ = 0;
  engine::Vec3 adHome_{};
};
