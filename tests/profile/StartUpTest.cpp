/*
 * Starts, quits and restarts a profile on the manual clock and checks which values come back,
 * which are reset by the passing of time, and what lands in the file. Three separate time rules
 * are at work: the offline offer counts seconds since the last-seen stamp, the daily refresh is
 * tied to local midnight in taskRushTime, and the daily shop runs 24 hours from lastLoginTime.
 * Stored closes the profile before reading the file, so a test that goes on afterwards has to open
 * it again.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "ProfileFixture.h"
#include "core/GameUtils.h"
#include "engine/log/Log.h"
#include "profile/PlayerVoJson.h"

using namespace profiletest;

namespace {

// Stamps are stored as text, and StoredPrefs puts quotes around text values, so expected stamps
// need the same form.
std::string Text(int64_t v) { return "\"" + std::to_string(v) + "\""; }

// Every stored scalar of the profile, for comparing one start with the next.
struct Scalars {
  int gold, diamond, gameLevel, luckValue, dailyTimes, freeCard, getCardNum, settlementBox, freeGacha, siginNum,
      siginindex, gachaAdd, gameMainBox;
  std::string scene, tutorialStep;
  bool autoSkill;
  // offLineTime is not compared here: a start writes a new stamp for it, and the test checks it
  // separately.
  int64_t lastLoginTime, taskRushTime;
  bool operator==(const Scalars&) const = default;
};

// The values are matched by position, so their order has to follow the fields of Scalars; two
// swapped ints would still compile.
Scalars Of(const UserDBManager& u) {
  return {u.gold,        u.diamond,       u.gameLevel,    u.luckValue, u.dailyTimes,    u.freeCard,
          u.getCardNum,  u.settlementBox, u.freeGacha,    u.siginNum,  u.siginindex,    u.gachaAdd,
          u.gameMainBox, u.scene,         u.tutorialStep, u.autoSkill, u.lastLoginTime, u.taskRushTime};
}

// Runs fn in a forked process and returns its exit code, or -1 if a signal ended it. A failed
// EXPECT inside fn is counted only in the child, so the parent has to check the outcome itself by
// opening the profile.
int InChild(const std::function<void()>& fn) {
  pid_t pid = fork();
  if (pid == 0) {
    fn();
    _exit(0);  // no clean-up: as if the game were killed
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(ProfileTest, FirstStartBuildsANewProfileAndStoresItsKeys) {
  UserDBManager& u = Start();
  EXPECT_EQ(u.gold, 2400);
  EXPECT_EQ(u.gameLevel, 1);
  EXPECT_EQ(u.freeGacha, 1);
  EXPECT_EQ(u.freeCard, 1);
  EXPECT_TRUE(u.autoSkill);
  EXPECT_EQ(u.tutorialStep, "tut_1") << "the first step of the tutorial table";
  EXPECT_EQ(u.scene, "scene_1");
  EXPECT_FALSE(u.showOffLine);
  EXPECT_EQ(u.lastLoginTime, kStart);
  EXPECT_EQ(u.offLineTime, kStart);
  EXPECT_EQ(u.taskRushTime, kNextMidnight) << "the next local midnight, not UTC's";

  std::vector<std::string> cells = u.GetSoldierCardDic().Keys();
  // Without a boardCellNames hook the board has the cells gezi_0 to gezi_48.
  ASSERT_EQ(cells.size(), 49u);
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i], "gezi_" + std::to_string(i));
    EXPECT_EQ(u.GetCardValue(cells[i]), i == 3 ? "dao_1" : "empty") << cells[i];
  }
  ASSERT_EQ(u.playerVo.taskList.size(), 5u);
  EXPECT_EQ(u.dicTaskLast.Keys(), u.playerVo.taskList);
  // Copied before Stored closes the profile, to compare with what is read back from the file.
  PlayerVo record = u.playerVo;

  // Exactly these keys are written by a first start; everything else keeps its default.
  std::map<std::string, std::string> expected{{"isNewPlayer", "\"No\""},
                                              {"lastLoginTime", Text(kStart)},
                                              {"offLineTime", Text(kStart)},
                                              {"taskRushTime", Text(kNextMidnight)},
                                              {"freeCard", "1"}};
  // The maps must be equal, so one extra key written by a first start fails the test.
  EXPECT_EQ(Stored(), expected);

  engine::ProfileDatabase db;
  ASSERT_TRUE(db.Open(file_).ok());
  auto text = db.saves().Get("playerVo");
  ASSERT_TRUE(text);
  PlayerVoReadResult read = PlayerVoJson::Read(*text);
  EXPECT_TRUE(read.complete());
  EXPECT_EQ(read.record, record);
}

TEST_F(ProfileTest, CellsComeFromTheGameAndLooseCellKeysAreHonoured) {
  ASSERT_TRUE(ProfileStorage::Open(file_).ok());
  // The loose key has to be in the store, and the hook set, before InitUserDB, which builds the
  // board from both.
  ProfileStorage::Prefs().SetString("gezi_7", "qi_1");
  ProfileEvents events;
  events.boardCellNames = [] { return std::vector<std::string>{"gezi_10", "gezi_3", "gezi_7", "gezi_2"}; };
  UserDBManager::SetEvents(events);
  UserDBManager& u = *UserDBManager::Instance();
  u.InitUserDB();
  EXPECT_EQ(u.GetSoldierCardDic().Keys(), (std::vector<std::string>{"gezi_10", "gezi_3", "gezi_7", "gezi_2"}));
  EXPECT_EQ(u.GetCardValue("gezi_7"), "qi_1");
  EXPECT_EQ(u.GetCardValue("gezi_3"), "dao_1");

  UserDBManager::SetEvents({});
  UserDBManager& again = Restart(10);
  std::vector<std::string> keys = again.GetSoldierCardDic().Keys();
  // The four stored cells are among the 49 default names, so 45 join behind them and none appears
  // twice.
  ASSERT_EQ(keys.size(), 49u) << "cells the game has and the board lacks join it";
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
            (std::vector<std::string>{"gezi_10", "gezi_3", "gezi_7", "gezi_2"}))
      << "a returning player's board keeps its stored order";
  // gezi_0 is the first default name that the stored board lacks.
  EXPECT_EQ(keys[4], "gezi_0");
}

TEST_F(ProfileTest, ReturningPlayerGetsEveryCounterBack) {
  UserDBManager& u = Start();
  u.AddGold(600);
  u.AddDiamond(30);
  u.GameLevelAdd(2);
  u.SetScene("scene_2");
  u.SetLuck(40);
  u.AddFreeCard(2);
  u.AddNewCard();
  u.AddSettlementBox(3);
  u.AddGachaTimes(4);
  u.AddGachaAdd(5);
  u.GetSiginReward();
  u.SetTutrialStep("tut_2");
  u.AddGameMainBox();
  u.GetShopDaliy();
  u.SetAutoSkill();
  u.UnLockHero("hero_1");
  u.SaveData();
  Scalars before = Of(u);
  PlayerVo record = u.playerVo;

  // Thirty seconds stay below the offline limit and on the same day, so no time rule changes a
  // value.
  UserDBManager& back = Restart(30);
  EXPECT_EQ(Of(back), before);
  EXPECT_EQ(back.playerVo, record);
  // The field holds the stamp of the previous start, while the store already has the new one.
  EXPECT_EQ(back.offLineTime, kStart);
  EXPECT_EQ(Stored()["offLineTime"], Text(kStart + 30)) << "every start stamps the last-seen time";
}

TEST_F(ProfileTest, OfflineOfferNeedsSixtySecondsSinceTheLastScreen) {
  Start();
  UserDBManager& at59 = Restart(59);
  EXPECT_FALSE(at59.showOffLine);
  EXPECT_EQ(at59.offLineTime, kStart);
  // This start is at kStart + 119, and the one before it stamped kStart + 59.
  UserDBManager& at60 = Restart(60);
  EXPECT_TRUE(at60.showOffLine) << "the previous start stamped the time 60 seconds ago";

  // Showing any screen stamps the last-seen time (the field keeps its start-up value).
  engine::Clock::Advance(500);
  engine::Node* screen = scene_.CreateNode("someUI");
  screen->SetActive(false);
  GameUtils::ShowUI(screen);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(UserDBManager::Instance()->offLineTime, kStart + 59);
  // ShowUI stamped kStart + 619 and this start is at kStart + 678, a gap of 59. Without that stamp
  // the gap would run from kStart + 119, which is 559 seconds, and the offer would appear.
  EXPECT_FALSE(Restart(59).showOffLine);
}

TEST_F(ProfileTest, ProgressSurvivesTheGameBeingKilled) {
  // Each write is committed when its call returns: a process that dies without closing keeps it.
  EXPECT_EQ(InChild([this] {
              UserDBManager& u = Start();
              u.AddGold(100);
              u.AddHeroLevel("hero_1", 1);          // saves the record
              // The order matters: a kill counted before AddHeroLevel would be saved along with
              // the hero.
              u.OnSoldierKill("daobing", "qishi");  // not saved by itself
            }),
            0);
  UserDBManager& u = Start();
  EXPECT_EQ(u.gold, 2500);
  EXPECT_TRUE(u.HasHero("hero_1"));
  // The kill existed only in the child's memory and died with it.
  EXPECT_EQ(u.GetSoldierKiller("daobing"), 0);
}

TEST_F(ProfileTest, RefreshRunsAtStartUpOnlyWhenADayHasPassedSinceTheRefreshTime) {
  struct Case {
    int64_t afterRefreshTime;
    bool refreshedAtStart;
  };
  // The limit is inclusive: 86399 seconds past the refresh time leave the day alone, 86400 refresh
  // it.
  for (Case c : {Case{23 * kHour, false}, Case{kDay - 1, false}, Case{kDay, true}, Case{3 * kDay, true}}) {
    SCOPED_TRACE(c.afterRefreshTime);
    FreshProfile();
    UserDBManager& u = Start();
    u.ReduceFreeCard(1);
    u.OnSoldierKill("daobing", "qishi");
    // The kill has to be saved, or its count would be 0 after the restart even without a refresh.
    u.SaveData();
    int64_t refreshAt = u.taskRushTime;

    // Restart takes a distance from now, so the sum lands at refreshAt plus the case's value: for
    // 23 hours it is 32400 + 82800 = 115200 seconds.
    UserDBManager& back = Restart(refreshAt - Now() + c.afterRefreshTime);
    if (c.refreshedAtStart) {
      EXPECT_EQ(back.freeCard, 1);
      // Even after three days the new refresh time lies ahead of now, not just one day after the
      // old one.
      EXPECT_GT(back.taskRushTime, Now());
      EXPECT_EQ(back.GetSoldierKiller("daobing"), 0);
    } else {
      EXPECT_EQ(back.freeCard, 0);
      EXPECT_EQ(back.taskRushTime, refreshAt);
      EXPECT_EQ(back.GetSoldierKiller("daobing"), 1);
    }
  }
}

TEST_F(ProfileTest, MainScreenClockRefreshesOncePastTheRefreshTime) {
  UserDBManager& u = Start();
  u.ReduceFreeCard(1);
  u.OnSoldierKill("daobing", "qishi");
  u.SaveData();
  std::vector<std::string> firstTasks = u.playerVo.taskList;

  // 23 hours past the refresh time: the start-up leaves the day alone ...
  UserDBManager& back = Restart(kNextMidnight - Now() + 23 * kHour);
  EXPECT_EQ(back.playerVo.taskList, firstTasks);
  EXPECT_EQ(back.taskRushTime, kNextMidnight);
  EXPECT_EQ(back.freeCard, 0);
  EXPECT_EQ(back.GetSoldierKiller("daobing"), 1);

  // ... and the first main-screen frame refreshes it.
  EXPECT_EQ(back.UpdateDailyClock(), -23 * kHour) << "the remaining time is taken before the refresh";
  EXPECT_EQ(back.taskRushTime, kNextMidnight + kDay);
  EXPECT_EQ(back.freeCard, 1);
  EXPECT_EQ(back.GetSoldierKiller("daobing"), 0);
  ASSERT_EQ(back.playerVo.taskList.size(), 5u);
  EXPECT_NE(back.playerVo.taskList, firstTasks);
  // It is 23:00 on the 11th and the refresh time is now midnight of the 12th, so an hour remains
  // and nothing is refreshed again.
  EXPECT_EQ(back.UpdateDailyClock(), kHour) << "refreshed once";
  std::vector<std::string> secondTasks = back.playerVo.taskList;

  // The refresh is kept even if nothing else saves before the game stops.
  UserDBManager& later = Restart(10);
  EXPECT_EQ(later.playerVo.taskList, secondTasks);
  EXPECT_EQ(Stored()["taskRushTime"], Text(kNextMidnight + kDay));
}

TEST_F(ProfileTest, MainScreenClockWaitsUntilASecondPastMidnight) {
  UserDBManager& u = Start();
  std::vector<std::string> tasks = u.playerVo.taskList;
  engine::Clock::Advance(kNextMidnight - Now());
  // At exactly midnight the remaining time is 0, and the refresh waits for it to go below zero.
  EXPECT_EQ(u.UpdateDailyClock(), 0);
  EXPECT_EQ(u.playerVo.taskList, tasks);
  EXPECT_EQ(u.taskRushTime, kNextMidnight);
  engine::Clock::Advance(1);
  EXPECT_EQ(u.UpdateDailyClock(), -1);
  EXPECT_EQ(u.taskRushTime, kNextMidnight + kDay);
}

TEST_F(ProfileTest, SignInDayMovesOnAtTheRefreshAfterARewardAndWraps) {
  struct Case {
    int day, rewards, expected;
  };
  // Day 6 wraps to 0, so a round has seven days. Two rewards on day 2 still move it only to 3.
  for (Case c : {Case{0, 1, 1}, Case{6, 1, 0}, Case{3, 0, 3}, Case{2, 2, 3}}) {
    SCOPED_TRACE(testing::Message() << "day " << c.day << ", rewards " << c.rewards);
    FreshProfile();
    UserDBManager& u = Start();
    u.siginindex = c.day;
    for (int i = 0; i < c.rewards; ++i) u.GetSiginReward();
    EXPECT_EQ(u.siginindex, c.day) << "the day moves only at the refresh";
    // One second past the refresh time, as a remaining time of 0 does not refresh yet.
    engine::Clock::Advance(u.taskRushTime - Now() + 1);
    u.UpdateDailyClock();
    EXPECT_EQ(u.siginindex, c.expected);
    EXPECT_EQ(u.siginNum, 0);
    std::map<std::string, std::string> stored = Stored();
    if (c.rewards > 0) {
      EXPECT_EQ(stored["siginindex"], std::to_string(c.expected));
      EXPECT_EQ(stored["siginNum"], "0");
    } else {
      EXPECT_EQ(stored.count("siginindex"), 0u) << "nothing to write without a reward";
    }
  }
}

TEST_F(ProfileTest, DailyShopWindowLastsTwentyFourHoursNotUntilMidnight) {
  UserDBManager& u = Start();
  u.GetShopDaliy();
  u.GetShopDaliy();
  // Nine hours to midnight plus one: ten hours into the window, and the new date alone resets
  // nothing.
  engine::Clock::Advance(kNextMidnight - Now() + kHour);  // 01:00 the next day
  u.CheckDaliyDate();
  EXPECT_EQ(u.dailyTimes, 2);
  // Sets 14:59:59 on the next day, the last second of the window; the Advance below completes the
  // 24 hours.
  engine::Clock::SetManual(kStart + kDay - 1, kOffset);
  u.CheckDaliyDate();
  EXPECT_EQ(u.dailyTimes, 2);
  EXPECT_EQ(u.lastLoginTime, kStart);
  engine::Clock::Advance(1);
  u.CheckDaliyDate();
  EXPECT_EQ(u.dailyTimes, 0);
  // The reset also starts the next window from this moment.
  EXPECT_EQ(u.lastLoginTime, kStart + kDay);
  std::map<std::string, std::string> stored = Stored();
  EXPECT_EQ(stored["dailyTimes"], "0");
  EXPECT_EQ(stored["lastLoginTime"], Text(kStart + kDay));
}

TEST_F(ProfileTest, AutoSkillIsStoredAsItsTwoTexts) {
  UserDBManager& u = Start();
  u.SetAutoSkill();
  EXPECT_FALSE(u.autoSkill);
  EXPECT_EQ(Stored()["autoSkill"], "\"empty\"");
  // Stored has closed the profile, so Start is enough here and no time passes.
  UserDBManager& back = Start();
  EXPECT_FALSE(back.autoSkill);
  back.SetAutoSkill();
  EXPECT_TRUE(back.autoSkill);
  EXPECT_EQ(Stored()["autoSkill"], "\"autoSkill\"");

  // Only the exact text turns it on.
  for (auto [text, on] : std::vector<std::pair<std::string, bool>>{
           {"autoSkill", true}, {"empty", false}, {"AutoSkill", false}, {"", false}, {"true", false}}) {
    SCOPED_TRACE(text);
    // After the first round the profile is still open from the round before, and Open has to
    // succeed then too.
    ASSERT_TRUE(ProfileStorage::Open(file_).ok());
    ProfileStorage::Prefs().SetString("autoSkill", text);
    UserDBManager::Instance()->InitUserDB();
    EXPECT_EQ(UserDBManager::Instance()->autoSkill, on);
  }
}

TEST_F(ProfileTest, AKeyOfTheWrongKindKeepsTheDefault) {
  ASSERT_TRUE(ProfileStorage::Open(file_).ok());
  ProfileStorage::Prefs().SetString("gold", "999");
  ProfileStorage::Prefs().SetInt("scene", 2);
  ProfileStorage::Prefs().SetInt("diamond", 7);
  UserDBManager& u = *UserDBManager::Instance();
  u.InitUserDB();
  EXPECT_EQ(u.gold, 2400);
  EXPECT_EQ(u.scene, "scene_1");
  // A value of the right kind is taken over, which shows that the defaults above come from the
  // mismatch and not from a load that never ran.
  EXPECT_EQ(u.diamond, 7);
}
