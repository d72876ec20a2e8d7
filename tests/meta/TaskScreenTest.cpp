// The daily task screen through its buttons: the medal share and the three gifts, claiming a
// task, the row order, the countdown, the progress notices and the main screen's badge.
#include <gtest/gtest.h>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "meta/DailyFixture.h"
#include "meta/TaskItemUI.h"
#include "meta/TaskUI.h"
#include "meta/TaskUpdateItem.h"
#include "ui/MainUI.h"
#include "ui/MyBar.h"

namespace dailytest {
namespace {

// Works on a fixed list of five tasks worth 100 medals, so shares of the total can be read as
// percentages. Claiming a task adds its medals, the medal share opens the three gifts, and the
// rows are sorted by task state. Tests claim through the profile or the buttons, then check rows,
// gift marks, tips and rewards. The last ones follow the progress notices, which depend on the
// value last shown for a task, and the refresh at midnight that clears the day's progress.
class TaskScreenTest : public DailyTest {
 protected:
  void SetUp() override {
    DailyTest::SetUp();
    // 10, 20, 20, 25 and 25 medals: 100 in all.
    SetTasks({"task_gacha", "task_merge", "task_kill_swordsmen", "task_win", "task_upgrade_hero"});
  }
  TaskUI& Screen() { return *G().taskUI.get(); }
  void Open() { Click("btnTask"); }
  // k counts from 0, so gift 1 is k = 0. A gift has one mark per state: norGift while out of
  // reach, highGift when it can be opened, lowGift once taken.
  bool Gift(const std::vector<engine::Handle<engine::Node>>& marks, int k) { return Shown(marks[k].get()); }
  // Takes the task directly in the profile, finished or not, so the screen has to be redrawn by
  // hand.
  void Claim(const std::string& id) {
    Profile().playerVo.GetTask(id);
    Screen().ResetUI();
  }
  std::vector<std::string> RowIds() {
    std::vector<std::string> ids;
    // Rows may exist but be hidden, so just the active ones count. Their order is the order on
    // screen.
    for (auto& row : Screen().items)
      if (row && row->node()->activeSelf()) ids.push_back(row->taskId);
    return ids;
  }
};

TEST_F(TaskScreenTest, ThirtyOfAHundredMedalsOpensTheFirstGiftOnly) {
  Open();
  Claim("task_gacha");
  Claim("task_merge");
  EXPECT_EQ(Screen().txtExp->text, "30");
  EXPECT_EQ(Screen().taskBar->txtValue->text, "30/100");
  // 10 + 20 medals of 100 is exactly the first gift's threshold of 0.3.
  EXPECT_FLOAT_EQ(Screen().barValue, 0.3f);
  EXPECT_TRUE(Gift(Screen().highGift, 0)) << "the threshold is inclusive";
  EXPECT_FALSE(Gift(Screen().norGift, 0));
  EXPECT_TRUE(Gift(Screen().norGift, 1));
  EXPECT_TRUE(Gift(Screen().norGift, 2));

  // The first gift: one soldier card on the board, shown in the panel; a second press is refused.
  int free = G().GetEnmtyCardNum();
  Click(Screen().btnGift1.get());
  EXPECT_EQ(G().GetEnmtyCardNum(), free - 1);
  EXPECT_EQ(PanelLines(), (std::vector<std::string>{"card +1"}));
  EXPECT_TRUE(Gift(Screen().lowGift, 0));
  ClosePanel();
  Click(Screen().btnGift1.get());
  Click(Screen().btnGift2.get());
  // The first tip belongs to a gift already taken, the second to one not yet reached: 30 medals
  // are too few for gift 2.
  EXPECT_EQ(Tips(), (std::vector<std::string>{"Already Have", "Insufficient medals"}));
  EXPECT_EQ(G().GetEnmtyCardNum(), free - 1);
}

TEST_F(TaskScreenTest, SecondGiftIsTwentyFiveDiamondsOnceAndTheThirdAHero) {
  Open();
  for (const char* id : {"task_gacha", "task_merge", "task_kill_swordsmen", "task_win", "task_upgrade_hero"}) Claim(id);
  // Read after the claims, so that the difference below is the gift alone.
  int diamonds = Profile().diamond;
  Click(Screen().btnGift2.get());
  EXPECT_EQ(Profile().diamond, diamonds + 25);
  EXPECT_EQ(PanelLines(), (std::vector<std::string>{"diamond +25"}));
  ClosePanel();
  Click(Screen().btnGift3.get());
  EXPECT_EQ(PanelLines(), (std::vector<std::string>{"card +1"}));
  EXPECT_EQ(Profile().playerVo.heroCardBag.size(), 1u) << "a hero card unlocks its hero";
  ClosePanel();
  Click(Screen().btnGift2.get());
  Click(Screen().btnGift3.get());
  EXPECT_EQ(Tips(), (std::vector<std::string>{"Received", "Received"}));
  EXPECT_EQ(Profile().diamond, diamonds + 25);
}

TEST_F(TaskScreenTest, NoMedalsToCollectOpensNoGift) {
  SetTasks({});
  Open();
  // Dividing 0 by 0 in floating point gives NaN, which would fail this comparison and could leave
  // the gifts in no clear state.
  EXPECT_EQ(Screen().barValue, 0.0f) << "0 of 0 is no share, not 0/0";
  for (int k = 0; k < TaskUI::kGiftCount; ++k) EXPECT_FALSE(Gift(Screen().highGift, k));
  Click(Screen().btnGift1.get());
  Click(Screen().btnGift3.get());
  EXPECT_EQ(Tips(), (std::vector<std::string>{"Insufficient medals", "Insufficient medals"}));
}

TEST_F(TaskScreenTest, ClaimableRowsFirstAndAClaimMovesToTheEnd) {
  Profile().playerVo.taskBag.Set("task_merge", 8);  // finished
  Profile().playerVo.GetTask("task_win");           // taken
  Open();
  // Three groups: claimable, in progress, taken. Within a group the order of the task list is
  // kept, which is why task_gacha leads those in progress.
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"task_merge", "task_gacha", "task_kill_swordsmen", "task_upgrade_hero",
                                                "task_win"}));
  TaskItemUI& first = *Screen().items[0].get();
  EXPECT_TRUE(Shown(first.btnGet));
  EXPECT_FALSE(Shown(first.btnGo));
  Screen().onCloseClick();
  G().CheckTaskCanGet();
  EXPECT_TRUE(Shown(G().mainUI->taskRedPoingt)) << "a claimable task marks the task button";

  Open();
  int gold = Profile().gold, diamonds = Profile().diamond;
  // The reference was taken before the screen was closed, so this relies on reopening to reuse the
  // row objects. Row 0 still holds task_merge here.
  Click(first.btnGet.get());
  EXPECT_EQ(Profile().gold, gold + 1500);
  EXPECT_EQ(Profile().diamond, diamonds + 5);
  EXPECT_EQ(Profile().GetTaskState("task_merge"), CurrentTaskState::Getted);
  // task_merge goes before task_win although it was taken later, because the list order decides
  // and not the time of the claim.
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"task_gacha", "task_kill_swordsmen", "task_upgrade_hero", "task_merge",
                                                "task_win"}))
      << "taken tasks last, in list order";
  // 20 for task_merge and 25 for task_win. That is past the first gift's 30, yet the badge below
  // goes out.
  EXPECT_EQ(Screen().txtExp->text, "45");
  Screen().onCloseClick();
  EXPECT_FALSE(Shown(G().mainUI->taskRedPoingt)) << "gifts do not count";
}

TEST_F(TaskScreenTest, CountdownReadsTheTimeLeftAndNeverBelowZero) {
  Open();
  // Moves to 5 h 3 min 9 s before midnight, so each field of the countdown has a different value
  // and needs its leading zero.
  engine::Clock::Advance(kNextMidnight - kStart - (5 * 3600 + 3 * 60 + 9));
  Frames(2);
  EXPECT_EQ(Screen().txtTime->text, "05:03:09later refresh");
  Screen().UpdateTime(-1);
  EXPECT_EQ(Screen().txtTime->text, "00:00:00later refresh");
}

TEST_F(TaskScreenTest, AnOpenScreenFollowsTheRefreshAtMidnight) {
  Open();
  for (const char* id : {"task_gacha", "task_merge", "task_kill_swordsmen", "task_win"}) Claim(id);
  // 10 + 20 + 20 + 25 = 75 medals, enough for the second gift. It is left unopened, to show that
  // the refresh takes the chance away.
  ASSERT_TRUE(Gift(Screen().highGift, 1));
  engine::Clock::Advance(kNextMidnight - kStart + 1);
  Frames(2);
  EXPECT_EQ(Screen().txtExp->text, "0");
  EXPECT_TRUE(Gift(Screen().norGift, 1));
  Click(Screen().btnGift2.get());
  EXPECT_EQ(Tips(), (std::vector<std::string>{"Insufficient medals"}));
  EXPECT_EQ(RowIds().size(), 5u);
  // The ids are read again from the rows, because the tasks on screen after the refresh need not
  // be the five set up at the start.
  for (auto& id : RowIds()) EXPECT_EQ(Profile().GetTaskState(id), CurrentTaskState::Doing);
}

TEST_F(TaskScreenTest, NoticeCountsFromTheLastShownValueAndStopsAtTheTarget) {
  TaskUpdateItem& notice = *G().taskUpdateItem();
  Profile().AddTaskValue(TaskType::Compose, 3);
  EXPECT_EQ(notice.startValue, 0);
  EXPECT_EQ(notice.targrtValue, 3);
  // Stored as soon as the notice starts, not when it ends, so progress made meanwhile is counted
  // from 3.
  EXPECT_EQ(Profile().dicTaskLast.Get("task_merge", -1), 3) << "recorded as shown";
  // Follows the notice through its stages: it slides in, counts up for jinduTime, rests for
  // waiteTime and slides out. The small extras keep each check clear of a stage's edge.
  Wait(TaskUpdateItem::kSlideSeconds + 0.3f);
  EXPECT_EQ(notice.step, 1);
  Wait(notice.jinduTime);
  EXPECT_EQ(notice.txtTaskInfo->text, GameDateManager::Instance()->GetTaskInfo("task_merge", 3));
  EXPECT_EQ(notice.bar->txtValue->text, "3/8");
  Wait(notice.waiteTime + 2 * TaskUpdateItem::kSlideSeconds);
  EXPECT_FALSE(notice.IsBusy());

  Profile().AddTaskValue(TaskType::Compose, 5);  // reaches 8 of 8
  // Starts from the 3 shown last time and not from 0, so the bar carries on where the player saw
  // it stop.
  EXPECT_EQ(notice.startValue, 3);
  EXPECT_EQ(notice.targrtValue, 8);
  Wait(3);
  Profile().AddTaskValue(TaskType::Compose, 1);
  EXPECT_TRUE(G().showTaskUpdate.empty());
  EXPECT_FALSE(notice.IsBusy()) << "a task shown at its target gets no more notices today";
}

TEST_F(TaskScreenTest, NoticesQueuedBeforeMidnightAreDroppedWithYesterdaysTasks) {
  // Filled directly, so both ids are still waiting when the day changes.
  G().showTaskUpdate = {"task_merge", "task_gacha"};
  engine::Clock::Advance(kNextMidnight - kStart + 1);
  Frames(2);
  // The new list holds neither queued id, so the one added below belongs to no task of today.
  // CheckUpdateTask has to drop it without showing a notice.
  SetTasks({"task_recruit", "task_offline", "task_open_box", "task_hero_skill", "task_kill_by_archers"});
  G().showTaskUpdate.push_back("task_merge");  // a stale id that slipped in
  G().CheckUpdateTask();
  EXPECT_TRUE(G().showTaskUpdate.empty());
  EXPECT_FALSE(G().taskUpdateItem()->IsBusy());
}

}  // namespace
}  // namespace dailytest
