// The shared button lock, the fill bar and the drag label.
#include <gtest/gtest.h>

#include "config/DEFINE.h"
#include "engine/ui/Widgets.h"
#include "ui/BtnClick.h"
#include "ui/MoveSoliderShow.h"
#include "ui/MyBar.h"
#include "ui/UIWidgetFixture.h"

namespace uitest {
namespace {

class BtnClickTest : public UIWidgetTest {
 protected:
  // The listener keeps the raw counter pointer, so the int must stay alive for as long as frames
  // are stepped; the tests pass locals of their own body.
  BtnClick* MakeButton(const std::string& name, int* presses) {
    engine::Node* n = scene.CreateNode(name, canvas);
    n->AddComponent<engine::UIRect>();
    n->AddComponent<engine::Image>();
    n->AddComponent<engine::Button>();
    auto* b = n->AddComponent<BtnClick>();
    b->AddListener([presses] { ++*presses; });
    return b;
  }
  // Raises the engine button directly, with no pointer event and no hit test, so it does not
  // matter that the buttons are given no position or size.
  static void Press(BtnClick* b) { b->node()->GetComponent<engine::Button>()->Press(); }
};

TEST_F(BtnClickTest, OnlyTheFirstOfTwoQuickPressesActsAndOnlyAfterItsAnimation) {
  int a = 0, b = 0;
  BtnClick* first = MakeButton("first", &a);
  BtnClick* second = MakeButton("second", &b);
  Frames(1);
  Press(first);
  // The lock is one flag shared by both buttons, and it is taken inside the press itself, before a
  // single frame has run.
  EXPECT_TRUE(DEFINE::BTN_CLICK);
  Frames(2);
  Press(second);  // still animating the first press
  EXPECT_EQ(a, 0) << "the action waits for the press animation";
  // The extra 0.05 s is three frames of margin, so the end of the animation is surely behind when
  // the counters are read.
  Wait(BtnClick::kPressSeconds + 0.05f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(DEFINE::BTN_CLICK);
  EXPECT_EQ(first->node()->localScale(), (engine::Vec3{1, 1, 1})) << "the squash returns to rest";

  // With the lock free the second button works again. Its count reaches exactly 1, which also
  // shows that the earlier press was dropped and not queued for later.
  Press(second);
  Wait(BtnClick::kPressSeconds + 0.05f);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 1);
}

TEST_F(BtnClickTest, ButtonHiddenMidPressGivesTheLockBack) {
  int a = 0, b = 0;
  BtnClick* first = MakeButton("first", &a);
  BtnClick* second = MakeButton("second", &b);
  Frames(1);
  Press(first);
  // Hidden before any frame runs, the button never reaches the end of its animation, where the
  // lock is normally released. Hiding has to release it instead, or the second button would stay
  // dead. The interrupted action is lost: its counter stays at 0.
  first->node()->SetActive(false);
  EXPECT_FALSE(DEFINE::BTN_CLICK);
  Press(second);
  Wait(BtnClick::kPressSeconds + 0.05f);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(BtnClickTest, AddListenerReplacesAndABareButtonStillReleasesTheLock) {
  int a = 0, replaced = 0;
  BtnClick* button = MakeButton("button", &a);
  // A second listener takes the place of the first, so one press raises only the new counter.
  button->AddListener([&replaced] { ++replaced; });
  Frames(1);
  Press(button);
  Wait(BtnClick::kPressSeconds + 0.05f);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(replaced, 1);

  // With no listener there is nothing to run when the animation ends, but that end must still be
  // handled, because the lock was taken by the press.
  button->AddListener(nullptr);
  Press(button);
  Wait(BtnClick::kPressSeconds + 0.05f);
  EXPECT_FALSE(DEFINE::BTN_CLICK);
}

TEST_F(BtnClickTest, CardBtnClickForwardsAnAnimationEndRaisedElsewhere) {
  int a = 0;
  BtnClick* button = MakeButton("button", &a);
  engine::Node* other = scene.CreateNode("card", canvas);
  auto* animator = other->AddComponent<engine::Animator>();
  animator->AddState("flip", 0.1f);
  // The event sits at the very end of the 0.1 s state, so the wait of 0.15 s below passes it by
  // about three frames.
  animator->AddEvent("flip", 0.1f, BtnClick::kFinishEvent);
  auto* forward = other->AddComponent<CardBtnClick>();
  forward->btn = button->handle<BtnClick>();
  Frames(1);
  // The button itself is never pressed here, so the lock is set by hand. The event raised on the
  // other node must then do both jobs of a normal finish: run the button's listener and clear the
  // lock.
  DEFINE::BTN_CLICK = true;
  animator->Play("flip");
  Wait(0.15f);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(DEFINE::BTN_CLICK);
}

class MyBarTest : public UIWidgetTest {};

TEST_F(MyBarTest, FillIsClampedAndTheLabelShowsWholeNumbers) {
  engine::Node* n = scene.CreateNode("bar", canvas);
  n->AddComponent<engine::UIRect>();
  // Nothing hands the bar its picture or its label. It has to pick them up from its children, so
  // they are created before the component is added.
  engine::Node* fill = scene.CreateNode("imgBar", n);
  auto* img = fill->AddComponent<engine::Image>();
  engine::Node* txt = scene.CreateNode("txtValue", n);
  auto* label = txt->AddComponent<engine::Text>();
  auto* bar = n->AddComponent<MyBar>();
  // The fill is clamped to 0..1 while the label keeps the real figures: 9 of 7 fills to 1 but
  // reads "9/7", and -2 of 10 fills to 0 but reads "-2/10". Fractions are cut, not rounded, so 6.9
  // reads as 6. A total of zero must give an empty bar and not the result of a division by zero.
  struct Case {
    float value, total, fill;
    const char* text;
  } cases[] = {{3, 7, 3.0f / 7, "3/7"},     {7, 7, 1, "7/7"}, {9, 7, 1, "9/7"},
               {6.9f, 7, 6.9f / 7, "6/7"},  {0, 0, 0, "0/0"}, {-2, 10, 0, "-2/10"},
               {154, 200, 0.77f, "154/200"}};
  for (const Case& c : cases) {
    bar->SetBar(c.value, c.total);
    EXPECT_NEAR(img->fillAmount, c.fill, 1e-5) << c.value << " of " << c.total;
    EXPECT_EQ(label->text, c.text);
  }
}

// The label is optional: without one SetBar still has to set the fill, here 1 of 4 as 0.25.
TEST_F(MyBarTest, WorksWithoutALabel) {
  engine::Node* n = scene.CreateNode("bar", canvas);
  auto* img = scene.CreateNode("imgBar", n)->AddComponent<engine::Image>();
  auto* bar = n->AddComponent<MyBar>();
  bar->SetBar(1, 4);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
}

class MoveSoliderShowTest : public UIWidgetTest {};

TEST_F(MoveSoliderShowTest, StarsForLevelsOneToThreeAndTheNumberAbove) {
  engine::Node* main = engine::Resources::Instantiate("UI/MainUI", canvas);
  ASSERT_NE(main, nullptr);
  Frames(1);
  auto* label = main->FindDeep("moveShow")->GetComponent<MoveSoliderShow>();
  ASSERT_NE(label, nullptr);
  // One marker is lit at a time: level 2 shows Star2 alone, not Star1 and Star2 together. From
  // level 4 on the three stars give way to moreStar, which goes with a number.
  struct Case {
    const char* card;
    bool s1, s2, s3, more;
  } cases[] = {{"dao_1", true, false, false, false},
               {"dao_2", false, true, false, false},
               {"qi_3", false, false, true, false},
               {"dao_4", false, false, false, true},
               {"qi_5", false, false, false, true}};
  for (const Case& c : cases) {
    label->SetInfo(c.card);
    EXPECT_EQ(label->Star1->activeSelf(), c.s1) << c.card;
    EXPECT_EQ(label->Star2->activeSelf(), c.s2) << c.card;
    EXPECT_EQ(label->Star3->activeSelf(), c.s3) << c.card;
    EXPECT_EQ(label->moreStar->activeSelf(), c.more) << c.card;
  }
  // The text is left by the last row of the table, "qi_5", so reordering the cases changes what is
  // expected here.
  EXPECT_EQ(label->txtStar->text, "5");
}

TEST_F(MoveSoliderShowTest, FollowsThePointerOnlyWhileItShowsACard) {
  engine::Node* main = engine::Resources::Instantiate("UI/MainUI", canvas);
  Frames(1);
  auto* label = main->FindDeep("moveShow")->GetComponent<MoveSoliderShow>();
  label->SetPos({300, 400, 0});
  EXPECT_LT(label->node()->position().x, -5000) << "no card: stays parked off screen";
  label->SetInfo("dao_1");
  label->SetPos({300, 400, 0});
  EXPECT_FLOAT_EQ(label->node()->position().x, 300);
  // The rectangle's lower edge is compared with the pointer's height of 400, so the whole label
  // has to clear it.
  EXPECT_GT(label->node()->GetComponent<engine::UIRect>()->ScreenRect().y, 400) << "rides above the pointer";
  // Hiding puts the empty marker back as the card id. SetPos ignores the pointer in that state, so
  // the late move below cannot pull the label back on screen.
  label->HideUI();
  EXPECT_EQ(label->cardId, DEFINE::STRING_EMPTY);
  EXPECT_FLOAT_EQ(label->node()->position().x, -9999);
  label->SetPos({10, 10, 0});
  EXPECT_FLOAT_EQ(label->node()->position().x, -9999);
}

}  // namespace
}  // namespace uitest
