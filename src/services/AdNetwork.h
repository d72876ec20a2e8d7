#pragma once
// The ad network of the desktop build, in place of a phone SDK: it "loads" a rewarded video a
// moment after it is initialised and again after every video, shows each video on the
// full-screen VideoAdUI panel and reports what happened through six events, as a network
// would. A video earns its reward only when the panel's countdown completes; closing it early
// reports nothing. Interstitials and banners are offered but never load by themselves here.
// A scene system: owned by the scene, so it outlives every listener bound to a component.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Signal.h"

class AdNetwork : public engine::SceneSystem {
 public:
  static constexpr float kFirstLoadSeconds = 1.5f;  // after initialisation
  static constexpr float kReloadSeconds = 2.0f;     // after each video
  static constexpr float kVideoSeconds = 5.0f;      // the panel's countdown
  inline static const std::string kPlacement = "DefaultRewardedVideo";

  explicit AdNetwork(engine::Scene& scene) : scene_(scene) {}

  // ---- the six events
  engine::Signal<const std::string&> rewardedVideoRewarded;  // placement
  engine::Signal<bool> rewardedVideoAvailabilityChanged;
  engine::Signal<> interstitialReady;
  engine::Signal<const std::string&> interstitialLoadFailed;  // error text
  engine::Signal<> bannerLoaded;
  engine::Signal<const std::string&> bannerLoadFailed;

  // ---- operations
  // Starts the network with the application key; a key that is not 8 lowercase hex characters
  // is refused (error line) and nothing ever loads.
  bool Init(const std::string& appKey);
  // Logs whether the network can work in this scene (started, video panel present).
  bool ValidateIntegration() const;
  // Shows the ready video on the panel; false (and nothing shown) when none is ready.
  bool ShowRewardedVideo();
  bool ShowInterstitial();
  void DisplayBanner();
  void DestroyBanner();

  // ---- what the panel reports
  // The panel closed: completed is true when its countdown ran out.
  void OnVideoFinished(bool completed);

  // ---- the desktop's own controls (the "video" console command, tests)
  // With fill off no video loads and a ready one is withdrawn; with fill on loading resumes.
  void SetFill(bool on);
  bool fill() const { return fill_; }
  bool initialised() const { return initialised_; }
  bool videoReady() const { return videoReady_; }
  bool showing() const { return showing_; }
  bool bannerShown() const { return bannerShown_; }
  // Reports as a network with inventory would (tests of the interstitial and banner paths).
  void DeliverInterstitialReady();
  void DeliverInterstitialLoadFailed(const std::string& error);
  void DeliverBannerLoaded();
  void DeliverBannerLoadFailed(const std::string& error);

  void OnPhase(engine::FramePhase phase, float dt) override;

 private:
  bool Show(bool rewarded);
  void SetVideoReady(bool ready);
  engine::Scene& scene_;
  bool initialised_ = false;
  bool fill_ = true;
  bool videoReady_ = false;
  bool showing_ = false;
  bool showingRewarded_ = false;
  bool interstitialReady_ = false;
  bool bannerReady_ = false;
  bool bannerShown_ = false;
  float loadIn_ = -1;  // seconds until the next video is ready; negative: not loading
};
