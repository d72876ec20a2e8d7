// The game killed at random moments of a session of purchases, merges and sales: every time the
// profile opens, reads whole and holds nothing the game cannot use.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <random>
#include <set>

#include "KillHarness.h"
#include "SanitizedBuild.h"
#include "config/GameDateReader.h"
#include "engine/ScratchFolder.h"
#include "engine/json/FileText.h"

namespace fs = std::filesystem;
using namespace killtest;

namespace {

// Rounds of two purchases, a merge and a sale. The reward and compose screens open only for a
// card seen for the first time, so they are closed only when shown.
std::string SessionScript() {
  std::string round =
      "tap btnGetNewCard\nwait 0.6\ntapif RewardUI/btnClose\nwait 0.2\n"
      "tap btnGetNewCard\nwait 0.6\ntapif RewardUI/btnClose\nwait 0.2\n"
      "drag gezi_2 gezi_3\nwait 1.2\ntapif ComposeUI/btnClode\nwait 0.2\n"
      "drag gezi_4 delectCard\nwait 0.3\n";
  std::string script = "frames 5\n";
  for (int i = 0; i < 4; ++i) script += round;
  return script;
}

std::vector<Check> ProfileChecks(const GameDate& config) {
  std::set<std::string> cards;
  for (const CardVo& c : config.card_data) cards.insert(c.id);
  return {
      {"opens cleanly",
       [](const ProfileState& s) {
         return s.status == engine::StorageStatus::Ok ? "" : std::string("open failed: ") + s.openMessage;
       }},
      {"the record reads whole",
       [](const ProfileState& s) -> std::string {
         if (!s.recordText) return s.Int("isNewPlayer", -1) == -1 && s.prefs.empty() ? "" : "record missing";
         return s.record.complete() ? "" : "record incomplete: " + *s.recordText;
       }},
      {"the board holds only known cards",
       [cards](const ProfileState& s) -> std::string {
         for (const auto& [cell, card] : s.record.record.soldierCards)
           if (card != "empty" && !cards.count(card)) return cell + " holds " + card;
         return "";
       }},
      {"no currency below zero",
       [](const ProfileState& s) -> std::string {
         for (const char* key : {"gold", "diamond"})
           if (s.Int(key) < 0) return std::string(key) + " is " + std::to_string(s.Int(key));
         return "";
       }},
      {"the purchase count prices a card",
       [](const ProfileState& s) -> std::string {
         return s.Int("getCardNum", 1) >= 1 ? "" : "getCardNum is " + std::to_string(s.Int("getCardNum", 1));
       }},
  };
}

}  // namespace

TEST(CrashSafety, KilledAtRandomMomentsTheProfileStaysWholeAndUsable) {
  GameDate config =
      GameDateReader::Parse(*engine::ReadFileText(std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json")).data;
  const std::vector<Check> checks = ProfileChecks(config);
  ScratchFolder dir;
  const fs::path profile = dir / "profile.db";
  const fs::path script = dir / "session.txt";
  ScratchFolder::Write(script, SessionScript());
  const std::vector<std::string> args{MB_PROGRAM,  "--headless",     "--seed",   "7",
                                      "--profile", profile.string(), "--script", script.string()};

  // One whole session on a scratch profile says how long a run lasts.
  const fs::path timing = dir / "timing.db";
  std::vector<std::string> timingArgs = args;
  timingArgs[5] = timing.string();
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunProgram(timingArgs, std::nullopt).exitCode, 0) << "the session runs to its end";
  auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

  std::mt19937 random(20240310);
  std::uniform_int_distribution<int64_t> moment(0, whole.count());
  constexpr int kKillPoints = kKillMoments;
  int killedWhileRunning = 0;
  for (int i = 0; i < kKillPoints; ++i) {
    std::chrono::microseconds at(moment(random));
    RunResult run = RunProgram(args, at);
    // On a busy machine a run can end sooner than the timing run did: try that point earlier.
    for (int retry = 0; retry < 4 && !run.killed; ++retry) {
      at /= 2;
      run = RunProgram(args, at);
    }
    killedWhileRunning += run.killed;
    ProfileState state = ProfileState::Read(profile);
    for (const Check& check : checks) {
      std::string problem = check.problem(state);
      EXPECT_EQ(problem, "") << check.name << ", after a kill at " << at.count() << " us (kill point " << i << ")";
    }
  }
  std::cout << "[ crash safety ] " << kKillPoints << " kill points, " << killedWhileRunning
            << " while the game was running (a run lasts " << whole.count() / 1000 << " ms)\n";
  EXPECT_GT(killedWhileRunning, kKillPoints / 2) << "most kills land inside a run";

  // And the game still plays on the profile that survived them all.
  EXPECT_EQ(RunProgram(args, std::nullopt).exitCode, 0);
  ProfileState last = ProfileState::Read(profile);
  for (const Check& check : checks) EXPECT_EQ(check.problem(last), "") << check.name << ", after the last run";
}
