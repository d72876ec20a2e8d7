#pragma once
// The advert provider that drives the ad network: it starts the network with the application
// key, follows its availability reports and runs the rewarded callback of the latest request
// when a video has earned its reward. Owned by AdsMgr; its event listeners are bound to the
// owning component, so they stop with it.
#include <functional>
#include <string>

#include "services/AdsBase.h"

namespace engine {
class Component;
}
class AdNetwork;

class NetworkAds : public AdsBase {
 public:
  // The callback of the last rewarded-video request, until a reward takes it.
  std::function<void()> VideoRewardedEvent;

  // appKey empty: no usable key (the network is not started and no video ever shows).
  NetworkAds(const engine::Component& owner, AdNetwork& network, const std::string& appKey);

  bool VideoLoaded() const override { return videoLoaded_; }
  void SetVideoLoaded(bool value) override { videoLoaded_ = value; }
  bool InterLoaded() const override { return interLoaded_; }
  void SetInterLoaded(bool value) override { interLoaded_ = value; }
  bool BannerLoaded() const override { return bannerLoaded_; }
  void SetBannerLoaded(bool value) override { bannerLoaded_ = value; }
  void LoadBanner() override;
  void UnLoadBanner() override;
  // Stores action (replacing an earlier one) and asks the network for the video; when the
  // network refuses, the earlier callback stays.
  void ShowVideo(std::function<void()> action) override;
  void ShowInterstitial() override;
  // The network's reward: the stored callback is taken out before it runs, so a repeated or
  // late reward finds nothing to pay.
  void OnVideoRewarded();

 private:
  AdNetwork& network_;
  bool videoLoaded_ = false;
  bool interLoaded_ = false;
  bool bannerLoaded_ = false;
};
