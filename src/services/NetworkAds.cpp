/*
 * Keeps one pending reward callback and three loaded flags in step with the ad network's events.
 * The constructor starts the network and connects the listeners, and requests then go straight
 * through to it. A rewarded video parks its callback in ShowVideo until OnVideoRewarded runs it.
 */
#include "services/NetworkAds.h"

#include "engine/log/Log.h"
#include "services/AdNetwork.h"

NetworkAds::NetworkAds(const engine::Component& owner, AdNetwork& network, const std::string& appKey)
    : network_(network) {
  engine::Log::Info("NetworkAds: initialising the ad network");
  if (!appKey.empty()) network_.Init(appKey);
  network_.ValidateIntegration();
  // The lambdas capture this but end with owner, so this object must live at least as long as
  // owner.
  network_.rewardedVideoRewarded.Connect(owner, [this](const std::string& /*placement*/) { OnVideoRewarded(); });
  network_.rewardedVideoAvailabilityChanged.Connect(owner, [this](bool available) {
    videoLoaded_ = available;
    engine::Log::Info(std::string("视频加载") + (available ? "True" : "False"));
  });
  network_.interstitialReady.Connect(owner, [this] { interLoaded_ = true; });
  network_.interstitialLoadFailed.Connect(owner, [this](const std::string& error) {
    interLoaded_ = false;
    engine::Log::Error("Interstitial load failed " + error);
  });
  network_.bannerLoaded.Connect(owner, [this] { bannerLoaded_ = true; });
  network_.bannerLoadFailed.Connect(owner, [this](const std::string& error) {
    bannerLoaded_ = false;
    engine::Log::Error("banner load failed " + error);
  });
}

void NetworkAds::LoadBanner() { network_.DisplayBanner(); }

void NetworkAds::UnLoadBanner() { network_.DestroyBanner(); }

void NetworkAds::ShowVideo(std::function<void()> action) {
  // A request the network refuses (nothing ready, a video already on screen) leaves the pending
  // one in place: the video on screen still pays its own reward, never the refused one's.
  std::function<void()> pending = std::move(VideoRewardedEvent);
  // Stored before the network is asked, so a reward raised during that call already finds it.
  VideoRewardedEvent = std::move(action);
  if (!network_.ShowRewardedVideo()) VideoRewardedEvent = std::move(pending);
}

void NetworkAds::ShowInterstitial() { network_.ShowInterstitial(); }

void NetworkAds::OnVideoRewarded() {
  std::function<void()> reward = std::move(VideoRewardedEvent);
  // A moved-from std::function holds an unspecified value, so the slot is emptied explicitly, and
  // before the reward runs: a ShowVideo made inside it keeps its new callback.
  VideoRewardedEvent = nullptr;
  if (reward) reward();
}
