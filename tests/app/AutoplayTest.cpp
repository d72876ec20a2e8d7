// The bot's career through the real program, and the balance report built from careers: the
// profile moves on through taps and drags alone, and the same seed gives the same report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/BattleLog.h"
#include "app/simulate/BalanceReport.h"
#include "engine/ScratchFolder.h"
#include "engine/debug/DebugDump.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ProfileDatabase.h"
#include "engine/storage/SaveStore.h"
#include "meta/TaskUI.h"
#include "profile/UserDBManager.h"
#include "support/ProgramRun.h"
#include "support/SessionScript.h"

namespace fs = std::filesystem;
using mbapp::BattleRecord;

namespace {

// Runs the program with `args`, its output into `out`; the exit code, or -1 when it did not exit.
int RunProgram(const std::string& args, const fs::path& out) {
  return testsupport::RunCommand(std::string(MB_PROGRAM) + " " + args, out);
}

BattleRecord Battle(int level, int attempt, bool won, double seconds, double idle, const std::string& best) {
  BattleRecord r;
  r.level = level;
  r.attempt = attempt;
  r.won = won;
  r.battleSeconds = seconds;
  r.idleSeconds = idle;
  r.bestCard = best;
  return r;
}

}  // namespace

TEST(Autoplay, ShortCareerAdvancesTheProfile) {
  ScratchFolder dir;
  fs::path profile = dir / "career.db";
  int code = RunProgram("--headless --autoplay --levels 4 --seed 3 --data " + std::string(MB_SOURCE_ASSETS) +
                            " --profile " + profile.string() + " --record " + (dir / "battles.csv").string(),
                        dir / "out.txt");
  std::string out = ScratchFolder::Read(dir / "out.txt");
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("level 1 try 1: won"), std::string::npos) << "a new player wins level 1 at once\n" << out;
  EXPECT_NE(out.find("autoplay: done at level 4"), std::string::npos) << out;

  // The battles on record: one win for each level played, in order.
  std::ifstream csv(dir / "battles.csv");
  std::vector<int> wonLevels;
  for (std::string line; std::getline(csv, line);)
    if (auto r = mbapp::BattleLog::Parse(line); r && r->won) wonLevels.push_back(r->level);
  EXPECT_EQ(wonLevels, (std::vector<int>{1, 2, 3}));

  // The profile on disk is where the bot left it.
  engine::ProfileDatabase db;
  ASSERT_TRUE(db.Open(profile).ok());
  EXPECT_EQ(db.prefs().GetInt("gameLevel"), 4);
  EXPECT_GT(db.prefs().GetInt("getCardNum"), 1) << "the bot bought cards with the buy button";
}

TEST(Autoplay, SendsOwnedHeroesToFightAndUpgradesThem) {
  ScratchFolder dir;
  fs::path profile = dir / "career.db";
  const std::string common =
      "--headless --autoplay --seed 5 --data " + std::string(MB_SOURCE_ASSETS) + " --profile " + profile.string();
  ASSERT_EQ(RunProgram(common + " --levels 2", dir / "first.txt"), 0) << ScratchFolder::Read(dir / "first.txt");
  {
    // Between two sessions the player has come by a hero with cards for a few upgrades, gold to
    // pay for them, and the board has room.
    engine::ProfileDatabase db;
    ASSERT_TRUE(db.Open(profile).ok());
    auto player = nlohmann::json::parse(db.saves().Get("playerVo").value_or("{}"));
    player["heroCardBag"] = {{"hero_blade", {{"id", "hero_blade"}, {"level", 1}, {"price", 10}}}};
    for (auto& [cell, card] : player["soldierCards"].items()) card = "empty";
    ASSERT_TRUE(db.saves().Set("playerVo", player.dump()));
    ASSERT_TRUE(db.prefs().SetInt("gold", 100000));
  }
  ASSERT_EQ(RunProgram(common + " --levels 3", dir / "second.txt"), 0) << ScratchFolder::Read(dir / "second.txt");
  EXPECT_NE(ScratchFolder::Read(dir / "second.txt").find("hero_blade"), std::string::npos)
      << "the hero fought\n"
      << ScratchFolder::Read(dir / "second.txt");

  engine::ProfileDatabase db;
  ASSERT_TRUE(db.Open(profile).ok());
  auto player = nlohmann::json::parse(db.saves().Get("playerVo").value_or("{}"));
  int onBoard = 0;
  for (auto& [cell, card] : player["soldierCards"].items()) onBoard += card == "hero_blade" ? 1 : 0;
  EXPECT_EQ(onBoard, 1);
  // 10 cards pay the upgrades to levels 2, 3 and 4 (2 + 3 + 4 taken; the next needs 5 in hand).
  EXPECT_EQ(player["heroCardBag"]["hero_blade"]["level"], 4) << player["heroCardBag"].dump();
  EXPECT_EQ(player["heroCardBag"]["hero_blade"]["price"], 1);
}

// A new player's first levels in the session itself: the bot takes the day's sign-in gift and
// the first task gift once each, and presses nothing it would be refused ("Received" for a
// gift already taken, "Insufficient medals" for one not yet reached).
class AutoplaySession : public sessiontest::SessionScript {};

TEST_F(AutoplaySession, TakesItsGiftsWithoutBeingRefused) {
  mbapp::AutoplayBot::Options o;
  o.targetLevel = 5;
  mbapp::AutoplayBot bot(o, [](const BattleRecord&) {});
  for (int frame = 0; frame < 200000 && !bot.finished(); ++frame) {
    const float dt = bot.idling() ? 0.1f : 1.0f / 30.0f;
    bot.Update(session->scene(), dt);
    session->StepFrame(dt);
  }
  ASSERT_TRUE(bot.reachedTarget()) << bot.stopReason();
  EXPECT_EQ(UserDBManager::Instance()->siginNum, 1);
  const auto& taken = UserDBManager::Instance()->playerVo.taskFinish;
  EXPECT_EQ(std::count(taken.begin(), taken.end(), TaskUI::kGiftMarker[0]), 1);
  const auto tips = engine::DebugDump::Journal("tips");
  std::string all;
  for (const auto& t : tips) all += t + "; ";
  for (const std::string& refusal : {TaskUI::kGiftTakenTip[0], TaskUI::kGiftTakenTip[1], TaskUI::kTipNoMedals})
    EXPECT_EQ(std::count(tips.begin(), tips.end(), refusal), 0) << refusal << " in " << all;
}

TEST(Autoplay, SameSeedGivesTheSameBalanceReport) {
  ScratchFolder dir;
  std::string args = "simulate --runs 3 --levels 3 --seed 11 --jobs 3 --data " + std::string(MB_SOURCE_ASSETS);
  ASSERT_EQ(RunProgram(args + " --csv " + (dir / "a.csv").string(), dir / "a.txt"), 0)
      << ScratchFolder::Read(dir / "a.txt");
  ASSERT_EQ(
      RunProgram(args + " --csv " + (dir / "b.csv").string() + " --png " + (dir / "b.png").string(), dir / "b.txt"), 0)
      << ScratchFolder::Read(dir / "b.txt");
  std::string a = ScratchFolder::Read(dir / "a.txt");
  EXPECT_EQ(a, ScratchFolder::Read(dir / "b.txt"));
  EXPECT_EQ(ScratchFolder::Read(dir / "a.csv"), ScratchFolder::Read(dir / "b.csv"));
  EXPECT_NE(a.find("3 careers to level 3"), std::string::npos) << a;
  EXPECT_EQ(ScratchFolder::Read(dir / "a.csv").substr(0, 6), "level,");
  EXPECT_EQ(ScratchFolder::Read(dir / "b.png").substr(1, 3), "PNG");
}

TEST(BalanceReport, FoldsCareersIntoLevelsAndFlagsTheHardOnes) {
  std::vector<std::vector<BattleRecord>> careers = {
      // Level 1 won at once; level 2 after two losses and some waiting; level 3 never.
      {Battle(1, 1, true, 20, 0, "dao_1"), Battle(2, 1, false, 30, 0, "dao_2"), Battle(2, 2, false, 31, 60, "dao_2"),
       Battle(2, 3, true, 40, 120, "dao_3"), Battle(3, 1, false, 50, 0, "dao_3")},
      {Battle(1, 1, true, 22, 0, "dao_1"), Battle(2, 1, true, 35, 0, "gong_2"), Battle(3, 1, false, 60, 30, "gong_2"),
       Battle(3, 2, false, 70, 90, "gong_3")},
      // A career that stopped before level 2 does not count there.
      {Battle(1, 1, false, 25, 0, "dao_1"), Battle(1, 2, true, 26, 600, "dao_2")},
  };
  auto report = mbapp::BalanceReport::Build(careers, 4);
  const auto& rows = report.rows();
  ASSERT_EQ(rows.size(), 3u);

  EXPECT_EQ(rows[0].careers, 3);
  EXPECT_NEAR(rows[0].firstTryWinRate, 2.0 / 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(rows[0].medianTries, 1);
  EXPECT_DOUBLE_EQ(rows[0].medianBattleSeconds, 23.5);  // 20, 22, 25, 26
  EXPECT_DOUBLE_EQ(rows[0].medianIdleMinutes, 0);
  EXPECT_EQ(rows[0].strongestCard, "dao_1");
  EXPECT_FALSE(rows[0].neverWon || rows[0].jump);

  EXPECT_EQ(rows[1].careers, 2);
  EXPECT_DOUBLE_EQ(rows[1].medianTries, 2);          // 3 and 1
  EXPECT_DOUBLE_EQ(rows[1].medianIdleMinutes, 1.5);  // 3 minutes and none
  EXPECT_FALSE(rows[1].neverWon);

  EXPECT_TRUE(rows[2].neverWon);
  EXPECT_EQ(rows[2].wonBy, 0);
  EXPECT_DOUBLE_EQ(rows[2].medianTries, 1.5);  // a career that never won counts the tries it made

  std::ostringstream table;
  report.PrintTable(table);
  EXPECT_NE(table.str().find("NEVER WON"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("levels no career won: 1"), std::string::npos) << table.str();
}

TEST(BalanceReport, JumpIsASuddenDropOrManyMoreTries) {
  auto rowsOf = [](std::vector<std::vector<BattleRecord>> c) { return mbapp::BalanceReport::Build(c, 3).rows(); };
  // Every first try wins at level 1 and none at level 2: a jump.
  auto drop = rowsOf({{Battle(1, 1, true, 1, 0, "a"), Battle(2, 1, false, 1, 0, "a"), Battle(2, 2, true, 1, 0, "a")}});
  EXPECT_TRUE(drop[1].jump);
  // Level 2 as easy as level 1: no jump.
  auto even = rowsOf({{Battle(1, 1, true, 1, 0, "a"), Battle(2, 1, true, 1, 0, "a")}});
  EXPECT_FALSE(even[1].jump);
  // Both need losses, but level 2 four times as many tries.
  auto tries =
      rowsOf({{Battle(1, 1, false, 1, 0, "a"), Battle(1, 2, true, 1, 0, "a"), Battle(2, 1, false, 1, 0, "a"),
               Battle(2, 2, false, 1, 0, "a"), Battle(2, 3, false, 1, 0, "a"), Battle(2, 4, true, 1, 0, "a")}});
  EXPECT_TRUE(tries[1].jump);
}

TEST(BattleLog, LinesReadBackAndDamagedOnesAreRefused) {
  BattleRecord r = Battle(7, 2, true, 41.25, 90.5, "gong_3");
  r.gold = 12345;
  r.bestLevel = 3;
  auto back = mbapp::BattleLog::Parse(mbapp::BattleLog::Line(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(mbapp::BattleLog::Line(*back), mbapp::BattleLog::Line(r));
  EXPECT_EQ(back->bestCard, "gong_3");
  for (std::string bad : {mbapp::BattleLog::Header(), std::string("7,2,1,41.2"), std::string("7,2,1,x,0,1,a,1"),
                          std::string("7,2,1,4,0,1,a,1,extra"), std::string("7x,2,1,4,0,1,a,1")})
    EXPECT_FALSE(mbapp::BattleLog::Parse(bad)) << bad;
}
