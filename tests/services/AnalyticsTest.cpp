// The analytics start-up: nothing starts off a phone; on a phone (forced here) both services
// start when their files can be written, say so truthfully when they cannot, and events reach
// only the services that started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "services/AnalyticsMgr.h"

namespace fs = std::filesystem;

namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mb_analytics_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Log::ClearRecent();
  }
  void TearDown() override {
    scene.reset();
    AnalyticsMgr::ForcePhonePlatform(std::nullopt);
    AnalyticsMgr::SetFolder(std::nullopt);
    fs::remove_all(dir);
  }
  // The manager as the scene makes it: its node becomes active and it starts.
  AnalyticsMgr& Make() {
    scene = std::make_unique<engine::Scene>();
    engine::Node* n = scene->CreateNode("AnalyticsMgr");
    AnalyticsMgr* mgr = n->AddComponent<AnalyticsMgr>();
    scene->Step(1.0f / 60);
    return *mgr;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool Logged(const std::string& part, bool error) {
    for (auto& line : engine::Log::Recent(50))
      if (line.text.find(part) != std::string::npos && (line.level == engine::LogLevel::Error) == error) return true;
    return false;
  }

  fs::path dir;
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(AnalyticsTest, OnADesktopNothingStartsAndEventsGoNowhere) {
  AnalyticsMgr::ForcePhonePlatform(false);
  AnalyticsMgr::SetFolder(dir);
  AnalyticsMgr& mgr = Make();
  EXPECT_EQ(AnalyticsMgr::Instance, &mgr);
  EXPECT_FALSE(mgr.ServiceAStarted());
  EXPECT_FALSE(mgr.ServiceBStarted());
  mgr.LogEvent("level_won");
  EXPECT_FALSE(fs::exists(dir)) << "no file is written off a phone";
}

TEST_F(AnalyticsTest, OnAPhoneBothServicesStartAndRecordEachEvent) {
  AnalyticsMgr::ForcePhonePlatform(true);
  AnalyticsMgr::SetFolder(dir);
  AnalyticsMgr& mgr = Make();
  EXPECT_TRUE(mgr.ServiceAStarted());
  EXPECT_TRUE(mgr.ServiceBStarted());
  EXPECT_TRUE(Logged("collection is on", false));
  EXPECT_TRUE(Logged("app events service started", false));
  mgr.LogEvent("level_won");
  std::string a = Read(dir / "collection.log");
  std::string b = Read(dir / "app_events.log");
  EXPECT_NE(a.find("event\tlevel_won"), std::string::npos);
  EXPECT_NE(b.find("activate_app"), std::string::npos) << "the start reports an activation";
  EXPECT_NE(b.find("event\tlevel_won"), std::string::npos);
  EXPECT_LT(b.find("activate_app"), b.find("event\tlevel_won"));
}

TEST_F(AnalyticsTest, AServiceThatCannotStartSaysSoAndDropsEvents) {
  AnalyticsMgr::ForcePhonePlatform(true);
  // The folder's place is taken by a file: nothing can be written there.
  fs::create_directories(dir.parent_path());
  { std::ofstream(dir) << "not a folder"; }
  AnalyticsMgr::SetFolder(dir / "analytics");
  AnalyticsMgr& mgr = Make();
  EXPECT_FALSE(mgr.ServiceAStarted());
  EXPECT_FALSE(mgr.ServiceBStarted());
  EXPECT_TRUE(Logged("could not resolve all dependencies", true));
  EXPECT_TRUE(Logged("did not start", true));
  EXPECT_FALSE(Logged("collection is on", false)) << "no success line for a failure";
  mgr.LogEvent("level_won");  // dropped, and nothing breaks
  EXPECT_FALSE(fs::is_directory(dir));
  fs::remove(dir);
}

TEST_F(AnalyticsTest, WithoutAPlayerFolderNothingStarts) {
  AnalyticsMgr::ForcePhonePlatform(true);
  AnalyticsMgr::SetFolder(fs::path());
  AnalyticsMgr& mgr = Make();
  EXPECT_FALSE(mgr.ServiceAStarted());
  EXPECT_TRUE(Logged("no data folder", true));
}

}  // namespace
