#pragma once
// One advert provider as the advert manager sees it: three availability flags and the
// operations to show a rewarded video, an interstitial or a banner. AdsMgr owns its providers.
#include <functional>

class AdsBase {
 public:
  virtual ~AdsBase() = default;

  virtual bool VideoLoaded() const = 0;
  virtual void SetVideoLoaded(bool value) = 0;
  virtual bool InterLoaded() const = 0;
  virtual void SetInterLoaded(bool value) = 0;
  virtual bool BannerLoaded() const = 0;
  virtual void SetBannerLoaded(bool value) = 0;
  virtual void LoadBanner() = 0;
  virtual void UnLoadBanner() = 0;
  // action runs when the video has earned its reward, at most once.
  virtual void ShowVideo(std::function<void()> action) = 0;
  virtual void ShowInterstitial() = 0;
};
