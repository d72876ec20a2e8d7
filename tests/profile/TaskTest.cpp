/*
 * Runs the daily tasks on a real profile: the draw, progress, kills, claims and the events they
 * raise. StartWithTasks replaces the random draw with a fixed list and hooks up an EventLog, which
 * records events as strings; comparing the whole list checks their order and number at once.
 * Progress that is counted saves the profile, while kills wait in memory for the next save.
 * Restart loads the profile again, which shows what had been stored by then.
 */
#include <algorithm>
#include <set>

#include "ProfileFixture.h"
#include "engine/log/Log.h"

using namespace profiletest;

namespace {

class ProfileTaskTest : public ProfileTest {
 protected:
  // Starts a profile whose day holds exactly these tasks.
  UserDBManager& StartWithTasks(std::vector<std::string> tasks) {
    UserDBManager& u = Start();
    u.playerVo.taskList = std::move(tasks);
    // Must follow the new list, because the last seen values are kept per task of the day. They
    // are what OnGameFinish later compares with.
    u.ResetLastTask();
    u.SaveData();
    // Hooked up last, so that events raised during the setup stay out of the recorded calls.
    UserDBManager::SetEvents(events_.Hooks());
    return u;
  }
  EventLog events_;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(ProfileTaskTest, TheDailyDrawClearsTheDayAndTakesFiveDifferentTasks) {
  UserDBManager& u = StartWithTasks({"t_level", "t_gacha1", "t_kill", "t_compose", "t_upgrade"});
  // These calls put something into the bag, the finished list and the kill tables first; otherwise
  // the checks for empty ones below would pass without ResetTask doing anything.
  u.AddTaskValue(TaskType::Level, 5);
  u.GetTask("t_level");
  u.playerVo.taskFinish.push_back("Task_Gift1");
  u.OnSoldierKill("daobing", "qishi");
  u.ResetTask();

  const PlayerVo& r = u.playerVo;
  EXPECT_TRUE(r.taskFinish.empty()) << "claims and gift markers are gone";
  EXPECT_TRUE(r.taskBag.empty());
  EXPECT_TRUE(r.soldierKill.empty());
  EXPECT_TRUE(r.soldierKilled.empty());
  EXPECT_TRUE(r.soldierKillsoldier.empty());
  ASSERT_EQ(r.taskList.size(), 5u);
  EXPECT_EQ(std::set<std::string>(r.taskList.begin(), r.taskList.end()).size(), 5u);
  for (const std::string& id : r.taskList) {
    EXPECT_TRUE(GameDateManager::Instance()->GetTaskDic().Contains(id)) << id;
    EXPECT_EQ(u.GetTaskState(id), CurrentTaskState::Doing) << id;
    EXPECT_EQ(u.GetTaskValue(id), 0) << id;
    EXPECT_EQ(u.dicTaskLast.Get(id, -1), 0) << id;
  }
  EXPECT_EQ(u.dicTaskLast.Keys(), r.taskList);
}

TEST_F(ProfileTaskTest, EveryTaskIsEquallyLikelyToBeDrawn) {
  // 9 tasks, 5 drawn: each should be in about 5/9 of the days and first in about 1/9.
  constexpr int kDays = 9000;
  std::map<std::string, int> drawn, first;
  PlayerVo r;
  for (int day = 0; day < kDays; ++day) {
    // The same record is drawn again for every day, so a size of five also shows that a draw
    // replaces the old list instead of adding to it.
    r.RushTask();
    ASSERT_EQ(r.taskList.size(), 5u);
    first[r.taskList[0]]++;
    for (const std::string& id : r.taskList) drawn[id]++;
  }
  ASSERT_EQ(drawn.size(), 9u);
  // A task is expected in 9000 * 5 / 9 = 5000 days with a deviation of about 47, and first in 1000
  // with a deviation of about 30. The margins of 250 and 160 are thus over five deviations wide,
  // and a fair draw practically never fails. Checking the first place as well catches a draw that
  // picks the right sets but favours some tasks in its order.
  for (const auto& [id, n] : drawn) {
    EXPECT_NEAR(n, kDays * 5 / 9, 250) << id;  // about 5 standard deviations
    EXPECT_NEAR(first[id], kDays / 9, 160) << id;
  }
}

TEST_F(ProfileTaskTest, ATableWithTooFewTasksGivesWhatItHas) {
  GameDate small = TestConfig();
  small.task_data.resize(3);
  // RushTask takes no table as an argument; it reads the one held by this shared instance, so the
  // short table has to be installed there.
  GameDateManager::Instance()->SetData(small, [] {});
  engine::LogCapture log;
  PlayerVo r;
  r.RushTask();
  EXPECT_EQ(r.taskList.size(), 3u);
  EXPECT_TRUE(log.Contains("RushTask: the task table has 3 tasks, 5 are drawn each day"));
}

TEST_F(ProfileTaskTest, OnlyTheFirstTaskOfATypeProgresses) {
  UserDBManager& u = StartWithTasks({"t_gacha1", "t_gacha2", "t_level", "t_compose", "t_upgrade"});
  u.AddTaskValue(TaskType::Gacha, 1);
  u.AddTaskValue(TaskType::Gacha, 1);
  EXPECT_EQ(u.GetTaskValue("t_gacha1"), 2);
  EXPECT_EQ(u.GetTaskState("t_gacha1"), CurrentTaskState::Finish);
  EXPECT_EQ(u.GetTaskValue("t_gacha2"), 0);
  // A notice goes out for each counted step, not just for the one that reaches the target.
  EXPECT_EQ(events_.calls, (Calls{"notice:t_gacha1", "badge", "notice:t_gacha1", "badge"}));

  // With the first one not drawn today, the second still never moves.
  u.playerVo.taskList = {"t_gacha2", "t_level", "t_compose", "t_upgrade", "t_kill"};
  // The task is picked by type before today's list is consulted. The pick is still t_gacha1, which
  // is not in the list, so the event is dropped and not passed on to t_gacha2.
  u.AddTaskValue(TaskType::Gacha, 1);
  EXPECT_EQ(u.GetTaskValue("t_gacha2"), 0);
}

TEST_F(ProfileTaskTest, ATaskNotDrawnTodayIsNotCountedAndNothingIsSaved) {
  UserDBManager& u = StartWithTasks({"t_level", "t_gacha1", "t_kill", "t_upgrade", "t_kill_none"});
  // This kill serves as a marker: it survives a restart only if something saves the profile after
  // it.
  u.OnSoldierKill("daobing", "qishi");  // in memory until the next save
  u.AddTaskValue(TaskType::Compose, 1);
  EXPECT_TRUE(u.playerVo.taskBag.empty());
  EXPECT_EQ(events_.calls, Calls{"badge"});
  EXPECT_EQ(Restart(1).GetSoldierKiller("daobing"), 0) << "no save happened";

  // The setup saves before the new kill is made, so only the save inside AddTaskValue can carry
  // that kill over the restart.
  UserDBManager& v = StartWithTasks({"t_level", "t_gacha1", "t_kill", "t_upgrade", "t_kill_none"});
  v.OnSoldierKill("daobing", "qishi");
  v.AddTaskValue(TaskType::Level, 1);
  EXPECT_EQ(Restart(1).GetSoldierKiller("daobing"), 1) << "a counted event saves the record";
}

TEST_F(ProfileTaskTest, KillsAreCountedByClassAndByPair) {
  UserDBManager& u = StartWithTasks({"t_kill", "t_kill_none", "t_kill_killer", "t_kill_killed", "t_level"});
  // Three kills of qishi and two of dunbing give daobing 5 as killer. With the one by cike, qishi
  // has died 3 + 1 = 4 times. The pair key names the killer first, so the reversed pair stays at
  // 0.
  for (int i = 0; i < 3; ++i) u.OnSoldierKill("daobing", "qishi");
  u.OnSoldierKill("daobing", "dunbing");
  u.OnSoldierKill("daobing", "dunbing");
  u.OnSoldierKill("cike", "qishi");
  EXPECT_EQ(u.GetSoldierKiller("daobing"), 5);
  EXPECT_EQ(u.GetSoldierTypeDead("qishi"), 4);
  EXPECT_EQ(u.GetSoldierKillSoldier("daobing_kill_qishi"), 3);
  EXPECT_EQ(u.GetSoldierKillSoldier("daobing_kill_dunbing"), 2);
  EXPECT_EQ(u.GetSoldierKillSoldier("qishi_kill_daobing"), 0);

  // A kill task reads the pair when both classes exist, else the side that exists, else 0.
  struct Case {
    const char* task;
    int value, state;
  };
  for (Case c : {Case{"t_kill", 3, CurrentTaskState::Finish}, Case{"t_kill_killer", 5, CurrentTaskState::Finish},
                 Case{"t_kill_killed", 4, CurrentTaskState::Finish}, Case{"t_kill_none", 0, CurrentTaskState::Doing}}) {
    EXPECT_EQ(u.GetTaskValue(c.task), c.value) << c.task;
    EXPECT_EQ(u.GetTaskState(c.task), c.state) << c.task;
  }
  events_.calls.clear();
  // The value of a kill task is worked out from the kill tables when it is read. Adding 10 here
  // therefore stores nothing in the bag, and only the badge is refreshed.
  u.AddTaskValue(TaskType::Kill, 10);
  EXPECT_EQ(u.GetTaskValue("t_kill"), 3) << "kill tasks move only by kills";
  EXPECT_TRUE(u.playerVo.taskBag.empty());
  EXPECT_EQ(events_.calls, Calls{"badge"});

  UserDBManager& back = Restart(1);
  EXPECT_EQ(back.GetSoldierKiller("daobing"), 0) << "kills are saved with the next save, not by themselves";
}

TEST_F(ProfileTaskTest, AClaimedTaskStaysClaimedAsItKeepsCounting) {
  UserDBManager& u = StartWithTasks({"t_level", "t_gacha1", "t_kill", "t_compose", "t_upgrade"});
  // The target is 5: four steps leave the task unfinished and the fifth completes it.
  for (int i = 0; i < 4; ++i) u.AddTaskValue(TaskType::Level, 1);
  EXPECT_EQ(u.GetTaskState("t_level"), CurrentTaskState::Doing);
  u.AddTaskValue(TaskType::Level, 1);
  EXPECT_EQ(u.GetTaskState("t_level"), CurrentTaskState::Finish);

  events_.calls.clear();
  u.GetTask("t_level");
  EXPECT_EQ(u.GetTaskState("t_level"), CurrentTaskState::Getted);
  EXPECT_EQ(u.gold, 2500);
  EXPECT_EQ(u.diamond, 2);
  EXPECT_EQ(events_.calls, (Calls{"fly:100", "gold", "gold", "badge"}));

  // The claim is remembered apart from the count, so a count of 6 against a target of 5 does not
  // make the reward claimable again.
  u.AddTaskValue(TaskType::Level, 1);
  EXPECT_EQ(u.GetTaskValue("t_level"), 6) << "progress goes on past the target";
  EXPECT_EQ(u.GetTaskState("t_level"), CurrentTaskState::Getted);

  UserDBManager& back = Restart(1);
  EXPECT_EQ(back.GetTaskState("t_level"), CurrentTaskState::Getted);
  EXPECT_EQ(back.GetTaskValue("t_level"), 6);
  EXPECT_EQ(back.gold, 2500);
}

TEST_F(ProfileTaskTest, AfterABattleEveryTaskThatMovedIsOffered) {
  UserDBManager& u = StartWithTasks({"t_compose", "t_kill", "t_level", "t_gacha1", "t_upgrade"});
  u.AddTaskValue(TaskType::Level, 1);
  u.OnSoldierKill("daobing", "qishi");
  events_.calls.clear();
  u.OnGameFinish();
  // The level task moved first but is reported second, since t_kill stands before it in the list.
  EXPECT_EQ(events_.calls, (Calls{"notice:t_kill", "notice:t_level"})) << "in the order of today's list";

  events_.calls.clear();
  // Brings the last seen value of t_level up to its current one, so it no longer counts as moved.
  // OnGameFinish does not do this itself, which is why t_kill is offered a second time.
  u.RushLastTaskValue("t_level");
  u.OnGameFinish();
  EXPECT_EQ(events_.calls, Calls{"notice:t_kill"});
}

TEST_F(ProfileTaskTest, UpgradingAHeroCountsEvenWhenItOnlyUnlocksIt) {
  UserDBManager& u = StartWithTasks({"t_upgrade", "t_level", "t_gacha1", "t_kill", "t_compose"});
  u.AddHeroLevel("hero_1", 5);
  EXPECT_EQ(u.GetHeroLevel("hero_1"), 1) << "a new hero enters at level 1 whatever the value";
  EXPECT_EQ(u.GetHeroPrice("hero_1"), 0);
  // Progress is one per call, not per level: asking for 5 levels and then for 2 gives a count of
  // 2.
  EXPECT_EQ(u.GetTaskValue("t_upgrade"), 1);
  u.AddHeroLevel("hero_1", 2);
  EXPECT_EQ(u.GetHeroLevel("hero_1"), 3);
  EXPECT_EQ(u.GetTaskValue("t_upgrade"), 2);
  EXPECT_EQ(Restart(1).GetHeroLevel("hero_1"), 3);
}

TEST_F(ProfileTaskTest, AnUnknownTaskHasNoProgress) {
  UserDBManager& u = StartWithTasks({"t_level", "t_gacha1", "t_kill", "t_compose", "t_upgrade"});
  engine::LogCapture log;
  // An id that is not found gives 0 and a log line, so callers need no check of their own.
  EXPECT_EQ(u.GetTaskValue("t_gone"), 0);
  EXPECT_TRUE(log.Contains("GetTaskValue==null??????"));
}
