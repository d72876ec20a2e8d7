// The tutorial's rules on a chain of its own: reports that end a step (timed steps compare
// numbers), resume steps and masks that name nothing, and the overlay that darkens only while
// the widget it lifts can be pressed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "board/ComposeUI.h"
#include "config/GameDateManager.h"
#include "engine/ui/UIRect.h"
#include "meta/ShopUI.h"
#include "meta/TutorialManager.h"
#include "meta/TutorialUI.h"
#include "ui/MainUI.h"
#include "ui/RewardUI.h"
#include "ui/ScreenFixture.h"

namespace {

using nlohmann::json;

TEST(TutorialRules, ReportsEndAStepByNameOrByNumberOfSeconds) {
  struct Case {
    const char* type;
    const char* endValue;
    const char* report;
    bool ends;
  } cases[] = {
      {"time", "03", "3", true},
      {"time", "3", "3", true},
      {"time", " 3", "03", true},
      {"time", "3", "4", false},
      {"time", "3", "", false},
      {"time", "0", "GAME_STATE_MAIN", false},
      {"action", "btnClose", "btnClose", true},
      {"action", "btnClose", "btnclose", false},
      {"action", "03", "3", false},
      {"action", "GAME_STATE_MAIN", "GAME_STATE_MAIN", true},
  };
  for (const Case& c : cases) {
    TutorialVo step;
    step.id = "s";
    step.end_type = c.type;
    step.end_value = c.endValue;
    EXPECT_EQ(TutorialManager::Matches(step, c.report), c.ends) << c.type << " " << c.endValue << " <- " << c.report;
  }
  TutorialVo broken;
  broken.end_type = "time";
  broken.end_value = "soon";
  EXPECT_EQ(TutorialManager::TimedSeconds(broken), 0) << "an unreadable wait ends at once rather than never";
}

class TutorialTest : public uitest::ScreenTest {
 protected:
  TutorialTest() { withTutorial = true; }

  // Replaces the shipped chain with steps, then starts the tutorial afresh at `stored`.
  void UseChain(const json& steps, const std::string& stored) {
    std::ifstream in(std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json");
    json config = json::parse(in);
    config["tutorial_data"] = steps;
    ASSERT_TRUE(GameDateManager::Instance()->SetDataFromText(config.dump(), "fixture", nullptr));
    if (TutorialUI* ui = Overlay()) ui->Clear();
    Profile().SetTutrialStep(stored);
    TutorialManager::Instance()->InitTutorial();
    Frames(1);
  }
  TutorialUI* Overlay() { return G().tutorialUI.get(); }
  TutorialManager& Tm() { return *TutorialManager::Instance(); }
  bool Dark() { return Shown(Overlay()->imgBgk); }
};

TEST_F(TutorialTest, ANewPlayerStartsAtTheFirstStepWithItsButtonLifted) {
  EXPECT_EQ(Tm().currentStep, "tutorial_buy");
  EXPECT_FALSE(Tm().isFinish);
  EXPECT_TRUE(Dark());
  MainUI& main = *G().mainUI.get();
  auto* canvas = main.btnGetNewCard->node()->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 1);
  // The hand points at the button: its centre a third of its size left of and below it.
  engine::Rect hand = Overlay()->finger->node()->GetComponent<engine::UIRect>()->ScreenRect();
  engine::Vec2 button = main.btnGetNewCard->node()->GetComponent<engine::UIRect>()->ScreenCenter();
  EXPECT_LT(hand.Center().x, button.x);
  EXPECT_LT(hand.Center().y, button.y);
  EXPECT_TRUE(hand.Contains(button)) << "the fingertip is on the button";

  Click(main.btnGetNewCard.get());
  EXPECT_EQ(Tm().currentStep, "tutorial_close_card");
  EXPECT_FALSE(canvas->overrideSorting) << "the bought-card step lifts another button";
}

TEST_F(TutorialTest, MissingResumeStepsAndMasksNeitherCrashNorLockThePlayerOut) {
  json chain = json::array({
      // A timed step written "03", whose resume step names nothing.
      {{"id", "wait"},
       {"info", ""},
       {"end_type", "time"},
       {"end_value", "03"},
       {"mask_path", ""},
       {"next_step", "buy"},
       {"off_line_step", "no_such_step"}},
      // Its widget is not in the scene, and its resume fields are missing altogether.
      {{"id", "buy"},
       {"info", ""},
       {"end_type", "action"},
       {"end_value", "btnGetNewCard"},
       {"mask_path", "MainUI/noSuchWidget"},
       {"next_step", "last"}},
      {{"id", "last"},
       {"info", ""},
       {"end_type", "action"},
       {"end_value", "empty"},
       {"mask_path", "empty"},
       {"next_step", "finish"},
       {"off_line_step", "last"}},
  });
  UseChain(chain, "wait");
  EXPECT_EQ(Tm().currentStep, "wait") << "resumed where it was stored";
  EXPECT_TRUE(Shown(Overlay()->compShow.get()));
  EXPECT_FALSE(Dark());
  // A screen opened over the board hides the hint while it is open; the step's time runs on.
  G().shopUI->ShowUI();
  Wait(1.0f);
  EXPECT_TRUE(Shown(G().shopUI));
  EXPECT_FALSE(Shown(Overlay()->compShow.get()));
  G().shopUI->Hide();
  Wait(1.5f);
  EXPECT_TRUE(Shown(Overlay()->compShow.get()));
  EXPECT_EQ(Tm().currentStep, "wait");
  Wait(0.7f);
  EXPECT_EQ(Tm().currentStep, "buy") << "3 seconds end a step waiting \"03\"";
  EXPECT_FALSE(Shown(Overlay()->compShow.get()));

  EXPECT_FALSE(Overlay()->hightLightBtn);
  EXPECT_FALSE(Dark()) << "no widget to lift: no darkening";
  EXPECT_FALSE(Shown(Overlay()->finger));
  EXPECT_TRUE(Shown(Overlay()->buyCardShow.get()));
  Click("btnGetNewCard");
  EXPECT_TRUE(Tm().isFinish);
  EXPECT_FALSE(Shown(G().tutorialUI));
  EXPECT_EQ(Tips().back(), TutorialManager::kTipComplete);
  EXPECT_EQ(Profile().tutorialStep, "last");

  // Reports after the end change nothing.
  Tm().CheckFinish("btnGetNewCard");
  EXPECT_EQ(Profile().tutorialStep, "last");
}

TEST_F(TutorialTest, TheDarkeningWaitsForTheLiftedWidgetToBeOnScreen) {
  // The close-card step lifts the new-card screen's close button; with that screen shut the
  // board stays free, and the darkening comes once the screen opens.
  UseChain(json::array({
               {{"id", "close"},
                {"info", ""},
                {"end_type", "action"},
                {"end_value", "btnClose"},
                {"mask_path", "RewardUI/btnClose"},
                {"next_step", "last"},
                {"off_line_step", "close"}},
               {{"id", "last"},
                {"info", ""},
                {"end_type", "action"},
                {"end_value", ""},
                {"mask_path", ""},
                {"next_step", "finish"},
                {"off_line_step", "last"}},
           }),
           "close");
  EXPECT_FALSE(Dark());
  Click("btnGetNewCard");
  Wait(0.6f);
  EXPECT_TRUE(Shown(G().rewardCardUI));
  EXPECT_TRUE(Dark());
  Click("RewardUI/btnClose");
  EXPECT_TRUE(Tm().isFinish);
  EXPECT_FALSE(Shown(G().tutorialUI));
}

TEST_F(TutorialTest, APopUpOverTheLiftedWidgetsScreenIsClosedBeforeTheDarkeningReturns) {
  // A merge late in the timed step opens the new-soldier screen over the main screen just as
  // the start button is lifted: that screen's button must still take the press.
  Profile().SetTutrialStep("tutorial_merge");
  TutorialManager::Instance()->InitTutorial();
  Frames(1);
  Place({{"gezi_2", "dao_1"}, {"gezi_3", "dao_1"}});
  Drag("gezi_2", "gezi_3");
  Tm().StepFinish();  // the wait runs out with the screen open
  Wait(1.0f);
  ASSERT_TRUE(Shown(G().composeUI));
  EXPECT_EQ(Tm().currentStep, "tutorial_start");
  EXPECT_FALSE(Dark());
  EXPECT_FALSE(Shown(Overlay()->finger));
  // Nor is the start button drawn over that screen, where a press would start the battle
  // under the open pop-up.
  auto* canvas = G().mainUI->btnStartGame->node()->GetComponent<engine::Canvas>();
  EXPECT_FALSE(canvas && canvas->overrideSorting);
  Click("btnStartGame");
  EXPECT_TRUE(G().IsState(Game::GAME_STATE_MAIN)) << "the pop-up took the press";
  Click("ComposeUI/btnClode");
  Wait(0.5f);
  EXPECT_FALSE(Shown(G().composeUI));
  EXPECT_TRUE(Dark());
  EXPECT_EQ(Tm().currentStep, "tutorial_start");
}

TEST_F(TutorialTest, AProfileAtTheClosingRecordIsFinished) {
  Profile().SetTutrialStep("tutorial_done");
  TutorialManager::Instance()->InitTutorial();
  EXPECT_TRUE(Tm().isFinish);
  EXPECT_FALSE(Shown(G().tutorialUI));
}

}  // namespace
