// The advert layer on the desktop ad network: a video is ready shortly after start-up and
// after each video, pays only when its countdown completes, pays once however often the
// network reports the reward, and can be withheld; the application key is a setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "engine/console/DebugConsole.h"
#include "engine/resources/AssetPath.h"
#include "meta/RewardFixture.h"
#include "services/AdSettings.h"
#include "services/NetworkAds.h"

namespace rewardtest {
namespace {

// Plays adverts through the running game and reads the outcome from three places: counters raised
// by the reward callbacks, the visibility of the video panel and the captured log. Ordinary
// requests enter through the game's WatchVideo, while the repeated-reward and interstitial tests
// call the provider directly to produce sequences a plain viewing would not. Waits are built
// mainly from the network's own durations, so loading, countdown and reload fall in a known order.
// The key tests set a process-wide environment variable and remove it again afterwards.
class AdsTest : public RewardTest {
 protected:
  // The cast is unchecked, so the first provider in the manager's list must be a NetworkAds; at(0)
  // throws when the list is empty.
  NetworkAds& Provider() { return *static_cast<NetworkAds*>(AdsMgr::Instance()->_ads.at(0).get()); }
  // Today's "watch videos" task: the shipped table has none, so a test one joins the table and
  // today's list.
  std::string VideoTaskId() {
    // The cast writes into the manager's own table, not a copy, so the task stays there after this
    // helper returns.
    auto& table = const_cast<RecordTable<TaskVo>&>(GameDateManager::Instance()->GetTaskDic());
    auto task = std::make_shared<TaskVo>();
    task->id = "task_test_video";
    task->type = TaskType::Video;
    task->value = 3;
    table.Add(task);
    Profile().playerVo.taskList.push_back(task->id);
    return task->id;
  }
  engine::LogCapture log;
};

TEST_F(AdsTest, AVideoIsReadyShortlyAfterStartUpAndPaysOnlyWhenItsCountdownCompletes) {
  ASSERT_TRUE(AdsMgr::Instance()->HasVideo()) << "ready by the time the first camera flight ends";
  EXPECT_TRUE(log.Contains("视频加载True"));
  int paid = 0;
  G().WatchVideo([&] { ++paid; });
  ASSERT_TRUE(Shown(Panel()->node()));
  EXPECT_FALSE(AdsMgr::Instance()->HasVideo()) << "the video on show is spent";
  EXPECT_TRUE(log.Contains("视频加载False"));
  // Half a second remains and the label reads 1s, so the countdown rounds up. The next wait of 0.6
  // s ends 0.1 s past the full length.
  Wait(AdNetwork::kVideoSeconds - 0.5f);
  EXPECT_EQ(paid, 0) << "not before the countdown completes";
  EXPECT_EQ(Panel()->txtCountdown->text, "Reward in 1s");
  Wait(0.6f);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(Shown(Panel()->node())) << "the panel closes itself";
  WaitForNextVideo();
  EXPECT_TRUE(AdsMgr::Instance()->HasVideo()) << "the next one loads after each video";
}

TEST_F(AdsTest, ClosingTheVideoEarlyPaysNothing) {
  int paid = 0;
  G().WatchVideo([&] { ++paid; });
  Wait(1.0f);
  Click(Panel()->btnClose.get());
  EXPECT_FALSE(Shown(Panel()->node()));
  // Counted from the close, this is a whole video length, so a countdown that kept running would
  // have paid by now.
  Wait(AdNetwork::kVideoSeconds);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(AdsMgr::Instance()->HasVideo()) << "another video is offered";
  // The task joins after the closed video, so the baseline below is untouched by it and the rise
  // of one belongs to the second video.
  std::string task = VideoTaskId();
  int before = Profile().GetTaskValue(task);
  G().WatchVideo([&] { ++paid; });
  WatchToEnd();
  EXPECT_EQ(paid, 1) << "the next video pays as usual";
  EXPECT_EQ(Profile().GetTaskValue(task), before + 1) << "a finished video counts one Video task event";
}

TEST_F(AdsTest, ARepeatedOrLateRewardFindsNothingToPay) {
  int first = 0, second = 0;
  NetworkAds& ads = Provider();
  ads.ShowVideo([&] { ++first; });
  ads.ShowVideo([&] { ++second; });  // refused: a video is on screen
  // Reported by hand while the countdown still runs: the first call uses up the pending callback
  // and the second finds none.
  ads.OnVideoRewarded();
  ads.OnVideoRewarded();  // the network reports the reward again, or late
  EXPECT_EQ(first, 1) << "the video on screen pays its own request, once";
  EXPECT_EQ(second, 0);
  WatchToEnd();
  EXPECT_EQ(first, 1) << "the countdown's own reward finds nothing left to pay";
  WaitForNextVideo();
  // Two requests that both reach the network: the latest callback is the one that runs.
  ads.ShowVideo([&] { ++first; });
  Click(Panel()->btnClose.get());  // closed early: its callback stays pending, unpaid
  WaitForNextVideo();
  // This request replaces the callback the closed video left pending, so the single report below
  // raises second from 0 to 1 and leaves first at 1.
  ads.ShowVideo([&] { ++second; });
  ads.OnVideoRewarded();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, TheConsoleMakesTheNetworkWithholdAndDeliverVideos) {
  auto& console = engine::DebugConsole::Instance();
  ASSERT_TRUE(console.Execute("video 0").ok);
  EXPECT_FALSE(AdsMgr::Instance()->HasVideo()) << "a ready video is withdrawn";
  int paid = 0;
  // A request made without a video is dropped, not queued: the count ends at 1, not 2, once a
  // later video has been watched.
  G().WatchVideo([&] { ++paid; });
  EXPECT_FALSE(Shown(Panel()->node())) << "no video: nothing happens";
  Wait(AdNetwork::kReloadSeconds * 3);
  EXPECT_FALSE(AdsMgr::Instance()->HasVideo()) << "none loads while withheld";
  ASSERT_TRUE(console.Execute("video 1").ok);
  WaitForNextVideo();
  G().WatchVideo([&] { ++paid; });
  WatchToEnd();
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsTest, APanelHiddenByAnythingElseEndsTheVideoUnrewarded) {
  int paid = 0;
  G().WatchVideo([&] { ++paid; });
  // Hides the panel without its close button, so the hiding alone has to end the video on the
  // network's side.
  scene->System<ScreenRegistry>().HideAll();
  EXPECT_FALSE(Network().showing());
  WatchToEnd();
  EXPECT_EQ(paid, 0);
  WaitForNextVideo();
  EXPECT_TRUE(AdsMgr::Instance()->HasVideo()) << "the network is not left waiting for a panel";
}

TEST_F(AdsTest, InterstitialsAndBannersFollowTheNetworksReportsAndAreNeverRequested) {
  NetworkAds& ads = Provider();
  EXPECT_FALSE(ads.InterLoaded());
  EXPECT_FALSE(ads.BannerLoaded());
  Wait(5.0f);
  EXPECT_FALSE(ads.InterLoaded()) << "the game never loads them; this network offers none by itself";
  Network().DeliverInterstitialReady();
  Network().DeliverBannerLoaded();
  EXPECT_TRUE(ads.InterLoaded());
  EXPECT_TRUE(ads.BannerLoaded());
  AdsMgr::Instance()->ShowBanner();
  EXPECT_TRUE(Network().bannerShown());
  // A failure reported after a success clears the loaded flag again, and the reason given here
  // ends the log line checked below.
  Network().DeliverInterstitialLoadFailed("no fill");
  Network().DeliverBannerLoadFailed("timeout");
  EXPECT_FALSE(ads.InterLoaded());
  EXPECT_FALSE(ads.BannerLoaded());
  EXPECT_TRUE(log.Contains("Interstitial load failed no fill"));
  EXPECT_TRUE(log.Contains("banner load failed timeout"));
}

// Without a usable key the network never starts: no video is ever offered and nothing breaks.
class AdsWithoutKeyTest : public RewardTest {
 protected:
  void SetUp() override {
    ::setenv(adsettings::kKeyVariable, "12345", 1);
    // The key is read during start-up, so the variable has to be set before the base fixture runs.
    RewardTest::SetUp();
  }
  void TearDown() override {
    // The game goes first and the variable after it, so later tests in this process do not inherit
    // the bad key.
    RewardTest::TearDown();
    ::unsetenv(adsettings::kKeyVariable);
  }
};

TEST_F(AdsWithoutKeyTest, NoVideoIsOfferedAndRequestsDoNothing) {
  EXPECT_FALSE(Network().initialised());
  Wait(AdNetwork::kFirstLoadSeconds * 2);
  EXPECT_FALSE(AdsMgr::Instance()->HasVideo());
  int paid = 0;
  G().WatchVideo([&] { ++paid; });
  EXPECT_FALSE(Shown(Panel()->node()));
  EXPECT_EQ(paid, 0);
}

TEST(AdSettingsTest, TheKeyIsEightLowercaseHexCharacters) {
  // The refused rows each break one rule: upper case, seven characters, nine characters, a g just
  // beyond the hex digits, and nothing at all.
  struct Case {
    const char* key;
    bool valid;
  } cases[] = {{"4f1c9a2e", true},   {"00000000", true},  {"4F1C9A2E", false}, {"4f1c9a2", false},
               {"4f1c9a2e0", false}, {"4f1c9a2g", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(adsettings::IsValidAppKey(c.key), c.valid) << c.key;
}

TEST(AdSettingsTest, TheEnvironmentOverridesTheSettingsFileAndABadKeyIsRefused) {
  // No game fixture runs here, so the test sets the asset root itself before the settings file is
  // read.
  engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
  ::unsetenv(adsettings::kKeyVariable);
  EXPECT_EQ(adsettings::AppKey().value_or(""), "4f1c9a2e") << "the shipped settings file";
  ::setenv(adsettings::kKeyVariable, "0123abcd", 1);
  EXPECT_EQ(adsettings::AppKey().value_or(""), "0123abcd");
  engine::LogCapture log;
  ::setenv(adsettings::kKeyVariable, "NOT-HEX!", 1);
  // The value has the right length but the wrong characters. A bad variable gives no key at all;
  // it does not fall back to the valid one in the file.
  EXPECT_FALSE(adsettings::AppKey().has_value());
  EXPECT_TRUE(log.ContainsSubstring("is not 8 lowercase hexadecimal characters"));
  ::unsetenv(adsettings::kKeyVariable);
}

}  // namespace
}  // namespace rewardtest
