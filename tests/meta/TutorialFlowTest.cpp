// The tutorial as a new player meets it, through the buttons and a restart: the lifted button
// and the darkening, the steps that end on a press or after a wait, the resume step after a
// kill, and a finished tutorial that never shows again.
#include "support/SessionScript.h"

namespace {

using nlohmann::json;
using sessiontest::SessionScript;

class TutorialFlowTest : public SessionScript {};

TEST_F(TutorialFlowTest, GuidesANewPlayerResumesAfterARestartAndNeverReturnsOnceFinished) {
  Run("wait 2\ndump first");
  json first = Dump("first");
  EXPECT_EQ(first["tutorial"]["step"], "tutorial_buy");
  EXPECT_EQ(first["prefs"]["tutorialStep"], "tutorial_buy");
  EXPECT_TRUE(Shows(first, "TutorialUI"));
  EXPECT_EQ(first["tutorial"]["highlight"], "btnGetNewCard");
  EXPECT_TRUE(first["tutorial"]["dark"]);
  EXPECT_TRUE(first["tutorial"]["finger"]);
  EXPECT_EQ(first["tutorial"]["hint"], "buyCardShow");

  // Under the darkening only the lifted button takes a press.
  Run("tap btnHero\nwait 0.5\ndump blocked");
  EXPECT_FALSE(Shows(Dump("blocked"), "HeroUpgradeUI"));
  EXPECT_EQ(Dump("blocked")["tutorial"]["step"], "tutorial_buy");

  Run("tap btnGetNewCard\nwait 1\ndump bought");
  json bought = Dump("bought");
  EXPECT_TRUE(Shows(bought, "RewardUI"));
  EXPECT_EQ(bought["tutorial"]["step"], "tutorial_close_card");
  EXPECT_EQ(bought["tutorial"]["highlight"], "btnClose");
  EXPECT_TRUE(bought["tutorial"]["dark"]);

  // Killed with the new-card screen open: the step's resume step is the merge hint.
  Run("restart\nwait 2\ndump resumed");
  json resumed = Dump("resumed");
  EXPECT_EQ(resumed["tutorial"]["step"], "tutorial_merge");
  EXPECT_EQ(resumed["tutorial"]["hint"], "compShow");
  EXPECT_FALSE(resumed["tutorial"]["dark"]) << "a step without a widget leaves the board free";
  EXPECT_EQ(resumed["board"]["gezi_2"]["card"], "dao_1") << "the bought card survived the kill";

  // The merge hint is timed; the start button comes next.
  Run("wait 9\ndump timed");
  json timed = Dump("timed");
  EXPECT_EQ(timed["tutorial"]["step"], "tutorial_start");
  EXPECT_EQ(timed["tutorial"]["highlight"], "btnStartGame");

  Run("tap btnStartGame\nwait 0.5\ndump started");
  EXPECT_EQ(Dump("started")["tutorial"]["step"], "tutorial_back");

  // Killed during the battle: the resume step of the last step is the closing record.
  Run("restart\nwait 2\ndump done");
  json done = Dump("done");
  EXPECT_TRUE(done["tutorial"]["finished"]);
  EXPECT_FALSE(Shows(done, "TutorialUI"));
  EXPECT_EQ(Count(done["tips"], "Teach Complete"), 1);
  EXPECT_EQ(done["prefs"]["tutorialStep"], "tutorial_done");

  Run("restart\nwait 2\ndump again\ntap btnHero\nwait 1\ndump heroes");
  json again = Dump("again");
  EXPECT_TRUE(again["tutorial"]["finished"]);
  EXPECT_FALSE(Shows(again, "TutorialUI"));
  EXPECT_EQ(Count(again["tips"], "Teach Complete"), 1) << "no second tip";
  EXPECT_TRUE(Shows(Dump("heroes"), "HeroUpgradeUI")) << "nothing darkens the screen any more";
}

TEST_F(TutorialFlowTest, BuyingMergingAndAFirstBattleFinishTheTutorial) {
  Run("wait 2\ntap btnGetNewCard\nwait 1\ntap RewardUI/panel/btnClose\nwait 1\ndump merge");
  json merge = Dump("merge");
  EXPECT_EQ(merge["tutorial"]["step"], "tutorial_merge");
  EXPECT_FALSE(merge["tutorial"]["dark"]) << "the board takes the drag";
  Run("drag gezi_2 gezi_3\nwait 1\ntap ComposeUI/panel/btnClode\nwait 8\ndump start");
  json start = Dump("start");
  EXPECT_EQ(start["board"]["gezi_3"]["card"], "dao_2");
  EXPECT_EQ(start["tutorial"]["step"], "tutorial_start");
  EXPECT_EQ(start["tutorial"]["highlight"], "btnStartGame");

  Run("tap btnStartGame\nwait 1\ndump battle");
  json battle = Dump("battle");
  EXPECT_EQ(battle["state"], "GAME_STATE_PLAYING");
  EXPECT_EQ(battle["tutorial"]["step"], "tutorial_back");
  EXPECT_FALSE(battle["tutorial"]["dark"]);

  // The two swordsmen beat the first line-up; the settlement returns to camp.
  Run("wait 45\ndump settled\ntap SettlementUI/btnGetNor\nwait 2\ndump back");
  EXPECT_EQ(Dump("settled")["state"], "GAME_STATE_SETTLEMENT");
  json back = Dump("back");
  EXPECT_EQ(back["state"], "GAME_STATE_MAIN");
  EXPECT_TRUE(back["tutorial"]["finished"]);
  EXPECT_FALSE(Shows(back, "TutorialUI"));
  EXPECT_EQ(Count(back["tips"], "Teach Complete"), 1);
  EXPECT_EQ(back["prefs"]["tutorialStep"], "tutorial_done");
}

TEST_F(TutorialFlowTest, AStoredStepThatNoLongerExistsCountsAsFinished) {
  Run("pref tutorialStep \"tutorial_from_an_old_version\"\nrestart\nwait 2\ndump start");
  json start = Dump("start");
  EXPECT_TRUE(start["tutorial"]["finished"]);
  EXPECT_FALSE(Shows(start, "TutorialUI"));
  EXPECT_EQ(start["state"], "GAME_STATE_MAIN");
}

}  // namespace
