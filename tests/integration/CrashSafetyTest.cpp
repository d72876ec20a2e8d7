// The game killed during a whole session: purchases up to a full board, merges, a swap and
// sales, a battle through the start button to its settlement, leaving the settlement, and the
// sign-in claim. Every time, the profile the kill left opens, reads whole, holds nothing the game
// cannot use, and stands where the uninterrupted run stood after one of its frames: every action
// is in it whole or not at all, never a mixture of two. The game starts on it again. One test
// kills at random moments, the other right after each of the session's writes and commits.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>

#include "KillHarness.h"
#include "KilledSession.h"
#include "SanitizedBuild.h"
#include "config/GameDateReader.h"
#include "engine/ScratchFolder.h"
#include "engine/json/FileText.h"

namespace fs = std::filesystem;
using namespace killtest;
using nlohmann::json;

class CrashSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = DataWithoutIdleIncome(folder_);
    const GameDate config =
        GameDateReader::Parse(*engine::ReadFileText((data_ / "myjson" / "game_config.json").string())).data;
    checks_ = ProfileChecks(config);
    profile_ = folder_ / "profile.db";
    WriteLines(folder_ / "reopen.txt", {"dump " + (folder_ / "reopened.json").string()});
    WriteLines(folder_ / "session.txt", [&] {
      std::vector<std::string> lines;
      for (const Line& line : session_) lines.push_back(line.text);
      return lines;
    }());
    TraceTheUninterruptedRun();
  }

  std::vector<std::string> Args(const std::string& script, std::vector<std::string> more = {}) const {
    std::vector<std::string> args{
        MB_PROGRAM,     "--headless", "--seed",          "7",        "--data",
        data_.string(), "--profile",  profile_.string(), "--script", (folder_ / script).string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  // What the kill left: the checks, the moment of the uninterrupted run it matches (counted
  // under its part), and a start on it.
  void Examine() {
    const ProfileState state = ProfileState::Read(profile_);
    for (const Check& check : checks_) EXPECT_EQ(check.problem(state), "") << check.name;
    const json progress = Progress(state.AsDump());
    auto match = between_.find(progress.dump());
    if (match != between_.end()) ++found_[match->second];
    EXPECT_NE(match, between_.end()) << "the profile is out of step with every moment of the uninterrupted run: gold "
                                     << progress["prefs"].value("gold", -1) << ", counter "
                                     << progress["prefs"].value("getCardNum", 1) << ", level "
                                     << progress["prefs"].value("gameLevel", 1) << ", cards "
                                     << CardsOn(progress).dump() << "; the nearest moment differs in"
                                     << (match == between_.end() ? NearestDifference(progress, between_) : "");
    ASSERT_EQ(RunProgram(Args("reopen.txt"), std::nullopt).exitCode, 0) << "the game starts on what the kill left";
    EXPECT_FALSE(ReadDump(folder_ / "reopened.json").is_discarded());
  }

  // Where the kills landed, after the test's own figures.
  void Report(const std::string& figures) const {
    std::cout << "[ crash safety ] " << figures << "; the profile held:";
    for (int p = 0; p < kPartCount; ++p) std::cout << (p ? ", " : " ") << kPartNames[p] << " " << found_[p];
    std::cout << "\n";
  }

  ScratchFolder folder_;
  fs::path data_;
  fs::path profile_;
  std::vector<Check> checks_;
  const std::vector<Line> session_ = Session();
  // Each state the profile may be found in, with the part of the session that first reached it.
  std::map<std::string, Part> between_;
  std::vector<std::string> writes_;  // every write and commit of the uninterrupted run, in order
  int found_[kPartCount] = {};

 private:
  // The uninterrupted run, its profile read after every line and every frame.
  void TraceTheUninterruptedRun() {
    const Traced traced = Trace(session_, folder_.path());
    WriteLines(folder_ / "traced.txt", traced.script);
    const fs::path writeLog = folder_ / "writes.txt";
    ASSERT_EQ(RunProgram(Args("traced.txt", {"--write-log", writeLog.string()}), std::nullopt).exitCode, 0)
        << "the session runs to its end";
    writes_ = ReadLines(writeLog);
    between_.emplace(Progress(ProfileState::Read(folder_ / "none.db").AsDump()).dump(), kNewPlayer);
    bool settled = false;
    json last;
    for (size_t k = 0; k < traced.partOfDump.size(); ++k) {
      json dump = ReadDump(folder_ / ("state_" + std::to_string(k) + ".json"));
      ASSERT_FALSE(dump.is_discarded()) << k;
      settled = settled || dump.value("state", "") == "GAME_STATE_SETTLEMENT";
      last = Progress(dump);
      between_.emplace(last.dump(), traced.partOfDump[k]);
    }
    ASSERT_TRUE(settled) << "the battle reached its settlement";
    EXPECT_EQ(last["prefs"].value("getCardNum", 0), 11) << "ten cards were bought";
    EXPECT_EQ(last["prefs"].value("siginNum", 0), 1) << "the sign-in was claimed";
    std::set<Part> reached;
    for (const auto& [state, part] : between_) reached.insert(part);
    ASSERT_EQ(reached.size(), size_t{kPartCount}) << "every part of the session changes the profile";
  }
};

TEST_F(CrashSafety, EveryKillLeavesAWholeProfileBetweenTwoActions) {
  // How long the session takes without the tracing: the kills fall within that time.
  RemoveProfile(profile_);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunProgram(Args("session.txt"), std::nullopt).exitCode, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

  std::mt19937 random(20261224);
  std::uniform_int_distribution<int64_t> moment(0, whole.count());
  constexpr int kKillPoints = kKillMoments;
  int killedWhileRunning = 0;
  for (int i = 0; i < kKillPoints; ++i) {
    std::chrono::microseconds at(moment(random));
    RemoveProfile(profile_);
    RunResult run = RunProgram(Args("session.txt"), at);
    // On a busy machine a run can end sooner than the timing run did: try that point earlier.
    for (int retry = 0; retry < 4 && !run.killed; ++retry) {
      at /= 2;
      RemoveProfile(profile_);
      run = RunProgram(Args("session.txt"), at);
    }
    killedWhileRunning += run.killed;
    SCOPED_TRACE("kill point " + std::to_string(i) + ", killed after " + std::to_string(at.count()) + " us");
    Examine();
  }
  Report(std::to_string(kKillPoints) + " kill points, " + std::to_string(killedWhileRunning) +
         " while the game was running (a run lasts " + std::to_string(whole.count() / 1000) + " ms)");
  EXPECT_GT(killedWhileRunning, kKillPoints / 2) << "most kills land inside a run";
}

TEST_F(CrashSafety, KilledRightAfterAnyWriteOrCommitTheProfileStandsBetweenTwoActions) {
  // Every write and commit is a point where a transaction may or may not have reached the disk;
  // sanitized builds try an even spread of them.
  const int points = static_cast<int>(writes_.size());
  ASSERT_GT(points, 0);
  const int step = std::max(1, points / kWritePoints);
  int tried = 0;
  for (int k = 1; k <= points; k += step) {
    RemoveProfile(profile_);
    const RunResult run = RunProgram(Args("session.txt", {"--kill-after-write", std::to_string(k)}), std::nullopt);
    SCOPED_TRACE("killed after write " + std::to_string(k) + ", " + writes_[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(run.signal, SIGKILL) << "the program killed itself there";
    ++tried;
    Examine();
  }
  Report(std::to_string(tried) + " of the session's " + std::to_string(points) + " writes and commits");
}
