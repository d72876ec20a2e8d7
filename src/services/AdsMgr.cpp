#include "services/AdsMgr.h"

#include "config/KeyCodes.h"
#include "engine/console/DebugConsole.h"
#include "profile/UserDBManager.h"
#include "services/AdNetwork.h"
#include "services/AdSettings.h"
#include "services/NetworkAds.h"

void AdsMgr::OnCreate() {
  // The manager starts with its scene object, so the network has a video ready shortly after
  // start-up rather than after the first request.
  Instance();
}

void AdsMgr::Init() {
  if (!_ads.empty() || !scene()) return;
  auto key = adsettings::AppKey();
  _ads.push_back(std::make_unique<NetworkAds>(*this, scene()->System<AdNetwork>(), key.value_or("")));
  engine::DebugConsole::Instance().Register(kConsoleCommand, "1: the ad network delivers videos, 0: it withholds them",
                                            [](int n) {
                                              if (engine::Scene* s = SceneContext::Current())
                                                s->System<AdNetwork>().SetFill(n != 0);
                                            });
}

void AdsMgr::OnDestroy() {
  if (!_ads.empty()) engine::DebugConsole::Instance().Unregister(kConsoleCommand);
  _ads.clear();
}

bool AdsMgr::HasVideo() const {
  for (const auto& ad : _ads)
    if (ad->VideoLoaded()) return true;
  return false;
}

void AdsMgr::ShowVideo(std::function<void()> action) {
  for (auto& ad : _ads) {
    if (!ad->VideoLoaded()) continue;
    ad->ShowVideo([action = std::move(action)] {
      // A watched video is a task event (the daily "watch videos" task) and pays its reward in
      // the same commit.
      UserDBManager::Instance()->RunAction([&] {
        UserDBManager::Instance()->AddTaskValue(TaskType::Video, 1);
        if (action) action();
      });
    });
    return;
  }
}

void AdsMgr::ShowInter() {
  for (auto& ad : _ads)
    if (ad->InterLoaded()) ad->ShowInterstitial();
}

void AdsMgr::ShowBanner() {
  for (auto& ad : _ads)
    if (ad->BannerLoaded()) ad->LoadBanner();
}
