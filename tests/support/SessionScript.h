#pragma once
// A real game session on a profile file in a scratch folder, played through scenario scripts:
// what a player does (taps, waits, the clock moving, a kill and a restart) and dumps of what
// the game then holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/headless/Script.h"
#include "app/headless/ScriptRunner.h"
#include "engine/debug/DebugDump.h"

namespace sessiontest {

class SessionScript : public ::testing::Test {
 protected:
  // The seed of the session's random source: the draws a test's expectations were written for.
  explicit SessionScript(uint64_t seed = 5) : seed_(seed) {}

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("mb_meta_" + std::to_string(::getpid()) + "_" + std::string(info->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::DebugDump::ClearJournals();  // the tips of earlier tests in this process
    mbapp::AppOptions o;
    o.headless = true;
    o.dataDir = MB_SOURCE_ASSETS;
    o.profile = (dir / "profile.db").string();
    o.seed = seed_;
    session = std::make_unique<mbapp::GameSession>(o);
    std::string error;
    int code = 0;
    ASSERT_TRUE(session->Start(&error, &code)) << error;
  }
  void TearDown() override {
    session.reset();
    std::filesystem::remove_all(dir);
  }

  // Runs script lines; "dump NAME" writes into the scratch folder.
  void Run(const std::string& lines) {
    std::string text;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("dump ", 0) == 0) line = "dump " + (dir / (line.substr(5) + ".json")).string();
      text += line + "\n";
    }
    std::ostringstream messages;
    mbapp::ScriptRunner runner(*session, messages);
    ASSERT_EQ(runner.Run(mbapp::ParseScript(text)), 0) << messages.str();
  }
  nlohmann::json Dump(const std::string& name) {
    std::ifstream in(dir / (name + ".json"));
    return nlohmann::json::parse(in);
  }
  static int Gold(const nlohmann::json& d) { return d["prefs"].value("gold", 2400); }
  static bool Shows(const nlohmann::json& d, const std::string& screen) {
    for (auto& s : d["screens"])
      if (s == screen) return true;
    return false;
  }
  static int Count(const nlohmann::json& list, const std::string& text) {
    int n = 0;
    for (auto& t : list)
      if (t == text) ++n;
    return n;
  }

  std::filesystem::path dir;
  std::unique_ptr<mbapp::GameSession> session;

 private:
  uint64_t seed_;
};

}  // namespace sessiontest
