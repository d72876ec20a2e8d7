/*
 * Runs the advert cycle as a small state machine around one countdown, loadIn_. Init starts the
 * countdown, OnPhase runs it down and announces a video, Show passes that video to the panel, and
 * OnVideoFinished starts the countdown again. The showing_ flag keeps a second advert from
 * starting while one is on the panel. Interstitial and banner readiness is set from outside
 * through the Deliver calls.
 */
#include "services/AdNetwork.h"

#include "engine/log/Log.h"
#include "services/AdSettings.h"
#include "services/VideoAdUI.h"
#include "ui/ScreenRegistry.h"

namespace {

VideoAdUI* FindPanel(engine::Scene& scene) {
  auto* registry = scene.FindSystem<ScreenRegistry>();
  return registry ? registry->Find<VideoAdUI>() : nullptr;
}

}  // namespace

bool AdNetwork::Init(const std::string& appKey) {
  if (!adsettings::IsValidAppKey(appKey)) {
    engine::Log::Error("AdNetwork: refused the application key (8 lowercase hexadecimal characters expected)");
    return false;
  }
  // A repeated call with a valid key succeeds without restarting the countdown.
  if (initialised_) return true;
  initialised_ = true;
  loadIn_ = kFirstLoadSeconds;
  return true;
}

bool AdNetwork::ValidateIntegration() const {
  std::string problems;
  if (!initialised_) problems += " not initialised;";
  if (!FindPanel(scene_)) problems += " no VideoAdUI panel in the scene;";
  if (problems.empty()) {
    engine::Log::Info("AdNetwork: integration ok");
    return true;
  }
  engine::Log::Error("AdNetwork: integration problems:" + problems);
  return false;
}

void AdNetwork::SetVideoReady(bool ready) {
  // Listeners hear about changes only, so withdrawing a video that was not ready emits nothing.
  if (videoReady_ == ready) return;
  videoReady_ = ready;
  rewardedVideoAvailabilityChanged.Emit(ready);
}

void AdNetwork::OnPhase(engine::FramePhase phase, float dt) {
  if (phase != engine::FramePhase::Timers || loadIn_ < 0) return;
  // These conditions pause the countdown without resetting it: with 0.8 seconds left when fill
  // goes off, it resumes at 0.8 when fill returns.
  if (!initialised_ || !fill_ || showing_ || videoReady_) return;
  loadIn_ -= dt;
  if (loadIn_ > 0) return;
  // The countdown is marked idle before listeners are told, so one that a listener sets going is
  // not overwritten.
  loadIn_ = -1;
  SetVideoReady(true);
}

bool AdNetwork::ShowRewardedVideo() {
  if (!initialised_ || !videoReady_ || showing_) {
    engine::Log::Info("AdNetwork: no rewarded video ready");
    return false;
  }
  return Show(true);
}

bool AdNetwork::ShowInterstitial() {
  if (!initialised_ || !interstitialReady_ || showing_) {
    engine::Log::Info("AdNetwork: no interstitial ready");
    return false;
  }
  interstitialReady_ = false;
  return Show(false);
}

bool AdNetwork::Show(bool rewarded) {
  // The panel is looked up before Show changes any state, so a missing panel leaves a ready
  // rewarded video available for another try.
  VideoAdUI* panel = FindPanel(scene_);
  if (!panel) {
    engine::Log::Error("AdNetwork: no VideoAdUI panel to show the video on");
    return false;
  }
  if (rewarded) SetVideoReady(false);  // this video is spent; the next one loads afterwards
  showing_ = true;
  showingRewarded_ = rewarded;
  panel->Play(kVideoSeconds, rewarded);
  return true;
}

void AdNetwork::OnVideoFinished(bool completed) {
  // A second report for the same video stops here, so its reward cannot be paid twice.
  if (!showing_) return;
  showing_ = false;
  bool rewarded = showingRewarded_ && completed;
  showingRewarded_ = false;
  loadIn_ = kReloadSeconds;
  // Emitted last, when the video is already marked finished and the next load is scheduled, so a
  // listener sees the settled state.
  if (rewarded) rewardedVideoRewarded.Emit(kPlacement);
}

void AdNetwork::DisplayBanner() {
  if (!bannerReady_) {
    engine::Log::Info("AdNetwork: no banner loaded");
    return;
  }
  bannerShown_ = true;
}

void AdNetwork::DestroyBanner() {
  bannerShown_ = false;
  bannerReady_ = false;
}

void AdNetwork::SetFill(bool on) {
  fill_ = on;
  if (!on) {
    // Withdrawing a ready video leaves no countdown behind, which is why switching fill back on
    // has to start a new one.
    SetVideoReady(false);
  } else if (!videoReady_ && !showing_ && loadIn_ < 0) {
    loadIn_ = kReloadSeconds;
  }
  engine::Log::Info(std::string("AdNetwork: video fill ") + (on ? "on" : "off"));
}

void AdNetwork::DeliverInterstitialReady() {
  interstitialReady_ = true;
  interstitialReady.Emit();
}

void AdNetwork::DeliverInterstitialLoadFailed(const std::string& error) {
  interstitialReady_ = false;
  interstitialLoadFailed.Emit(error);
}

void AdNetwork::DeliverBannerLoaded() {
  bannerReady_ = true;
  bannerLoaded.Emit();
}

void AdNetwork::DeliverBannerLoadFailed(const std::string& error) {
  bannerReady_ = false;
  bannerLoadFailed.Emit(error);
}
