// The tutorial as a new player meets it, through the buttons and a restart: the lifted button
// and the darkening, the steps that end on a press or after a wait, the resume step after a
// kill, and a finished tutorial that never shows again.
#include "meta/SessionScript.h"

namespace {

using metatest::SessionScript;
using nlohmann::json;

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

  // Back in camp after the battle (here: after a restart, whose resume step is the last one).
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

TEST_F(TutorialFlowTest, AStoredStepThatNoLongerExistsCountsAsFinished) {
  Run("pref tutorialStep \"tutorial_from_an_old_version\"\nrestart\nwait 2\ndump start");
  json start = Dump("start");
  EXPECT_TRUE(start["tutorial"]["finished"]);
  EXPECT_FALSE(Shows(start, "TutorialUI"));
  EXPECT_EQ(start["state"], "GAME_STATE_MAIN");
}

}  // namespace
