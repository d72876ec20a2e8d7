#pragma once
// The advert manager: the one place screens ask for a rewarded video (through Game.WatchVideo),
// an interstitial or a banner. It keeps its providers in priority order and hands a request to
// the first one that has something ready. A scene singleton on the scene's "AdsMgr" node (made
// on first use where the scene has none); it also registers the "video" console command that
// lets a session make the network deliver (1) or withhold (0) videos.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "services/AdsBase.h"

class AdsMgr : public MonoSingleton<AdsMgr> {
 public:
  inline static const std::string kConsoleCommand = "video";

  std::vector<std::unique_ptr<AdsBase>> _ads;

  // Creates the network provider (once).
  void Init() override;
  // No provider ready: nothing happens and action never runs. A video that earns its reward
  // counts one Video task event and runs action, as one whole action on the profile.
  void ShowVideo(std::function<void()> action);
  void ShowInter();
  void ShowBanner();
  // True when some provider has a rewarded video ready.
  bool HasVideo() const;

  std::string TypeName() const override { return "AdsMgr"; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
