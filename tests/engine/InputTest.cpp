/*
 * Injects mouse and touch events into a scene's Input system and checks the snapshot that game
 * code reads. Events wait until the next frame begins, then become button edges, held state,
 * position, scroll and touches that stay the same for that whole frame. A test therefore injects,
 * calls Step and only then reads. The leading finger also acts as mouse button 0, so taps and
 * clicks are checked through the same Button0 and primaryTransitions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

struct InputFixture : ::testing::Test {
  Scene scene;
  // Taken from the scene, so the scene must be declared above it.
  Input& input = scene.System<Input>();
  void Step() { scene.Step(kDt); }
  // Reads the three states in the order down, held, up, to compare with a DHU in one go.
  std::vector<bool> Button0() const {
    return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
  }
};

using DHU = std::vector<bool>;  // down, held, up

}  // namespace

TEST_F(InputFixture, ButtonFramesAcrossAPressAndWithinOneFrame) {
  input.InjectMouseButton(0, true, {10, 20});
  Step();
  EXPECT_EQ(Button0(), (DHU{true, true, false}));
  EXPECT_EQ(input.mousePosition(), (Vec2{10, 20}));
  Step();
  EXPECT_EQ(Button0(), (DHU{false, true, false})) << "held, no new edge";
  input.InjectMouseButton(0, false, {30, 40});
  Step();
  EXPECT_EQ(Button0(), (DHU{false, false, true}));
  EXPECT_EQ(input.mousePosition(), (Vec2{30, 40}));
  Step();
  EXPECT_EQ(Button0(), (DHU{false, false, false}));

  // A click puts the press and the release into one frame. Held is reported too, so code that only
  // polls the held state still notices the click.
  input.InjectClick({5, 5});
  Step();
  EXPECT_EQ(Button0(), (DHU{true, true, true})) << "down and up in one frame are both reported";
  // The transitions keep the order of the edges, which the three flags alone can't show.
  ASSERT_EQ(input.primaryTransitions().size(), 2u);
  EXPECT_TRUE(input.primaryTransitions()[0].down);
  EXPECT_FALSE(input.primaryTransitions()[1].down);
  Step();
  EXPECT_EQ(Button0(), (DHU{false, false, false}));
  EXPECT_TRUE(input.primaryTransitions().empty());
}

TEST_F(InputFixture, ReleaseAndPressAgainInOneFrameKeepsTheButtonHeld) {
  input.InjectMouseButton(0, true, {0, 0});
  Step();
  // The button ends the frame pressed, so both edges are reported now and only held remains in the
  // next frame.
  input.InjectMouseButton(0, false, {1, 1});
  input.InjectMouseButton(0, true, {2, 2});
  Step();
  EXPECT_EQ(Button0(), (DHU{true, true, true}));
  Step();
  EXPECT_EQ(Button0(), (DHU{false, true, false}));
}

TEST_F(InputFixture, ButtonsAreIndependentAndOutOfRangeIndicesAnswerFalse) {
  input.InjectMouseButton(1, true, {0, 0});
  input.InjectMouseButton(0, false, {0, 0});  // a stray up changes nothing
  input.InjectMouseButton(7, true, {3, 4});   // unknown button: only the position counts
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_EQ(Button0(), (DHU{false, false, false}));
  EXPECT_TRUE(input.primaryTransitions().empty()) << "only button 0 is the pointer";
  // Valid buttons are 0 to 2, so 3 is the first index past the end. The injected press of 7 must
  // not show up either.
  for (int b : {-1, 3, 7}) {
    EXPECT_FALSE(input.GetMouseButtonDown(b));
    EXPECT_FALSE(input.GetMouseButton(b));
  }
  EXPECT_EQ(input.mousePosition(), (Vec2{3, 4}));
}

TEST_F(InputFixture, ScrollAddsUpWithinAFrameAndResets) {
  input.InjectScroll({0, 1});
  // Both axes add up separately: 0 + 0.5 and 1 + 2.
  input.InjectScroll({0.5f, 2});
  Step();
  EXPECT_EQ(input.mouseScrollDelta(), (Vec2{0.5f, 3}));
  Step();
  EXPECT_EQ(input.mouseScrollDelta(), (Vec2{0, 0}));
}

TEST_F(InputFixture, EventsArrivingDuringAFrameWaitForTheNextSnapshot) {
  // Notes the down edge before and after injecting in the first frame and once more in the second,
  // which gives the three entries compared below.
  struct Injector : Component {
    Input* in;
    std::vector<bool> seen;
    explicit Injector(Input* i) : in(i) {}
    void OnUpdate(float) override {
      seen.push_back(in->GetMouseButtonDown(0));
      if (seen.size() == 1) {
        in->InjectMouseButton(0, true, {1, 1});
        in->EnsureSnapshot();  // asking again within the frame changes nothing
        seen.push_back(in->GetMouseButtonDown(0));
      }
    }
  };
  auto* inj = scene.CreateNode("inj")->AddComponent<Injector>(&input);
  Step();
  Step();
  EXPECT_EQ(inj->seen, (std::vector<bool>{false, false, true}));
}

TEST_F(InputFixture, TouchPhasesAndDeltas) {
  input.InjectTouch(7, TouchPhase::Began, {100, 100});
  Step();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 0}));
  // A finger without a new event stays in the list as Stationary.
  Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.InjectTouch(7, TouchPhase::Moved, {110, 100});
  // Two moves in one frame merge: the delta runs from the last frame's position to the newest one,
  // (120,95) - (100,100) = (20,-5).
  input.InjectTouch(7, TouchPhase::Moved, {120, 95});
  Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{120, 95}));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{20, -5}));
  // The end carries its own movement and stays visible for one frame; after that the touch is
  // gone.
  input.InjectTouch(7, TouchPhase::Ended, {125, 95});
  Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{5, 0}));
  Step();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFixture, ATouchThatBeginsAndEndsInOneFrameReportsBothPhases) {
  // A touch shows one phase per frame, so a tap within a single frame is spread over two: Began
  // first, the end one frame later. Button 0 isn't delayed and gets both edges in the first frame.
  // The second round reuses finger 1, which must start afresh.
  for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
    input.InjectTouch(1, TouchPhase::Began, {5, 5});
    input.InjectTouch(1, TouchPhase::Moved, {6, 5});
    input.InjectTouch(1, end, {6, 5});
    input.InjectTouch(1, TouchPhase::Moved, {50, 50});  // after its end: ignored
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Button0(), (DHU{true, true, true})) << "the pointer sees the tap at once";
    Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, end);
    Step();
    EXPECT_EQ(input.touchCount(), 0);
  }
}

TEST_F(InputFixture, TheFirstFingerDrivesThePrimaryPointer) {
  input.InjectTouch(3, TouchPhase::Began, {10, 10});
  Step();
  EXPECT_EQ(Button0(), (DHU{true, true, false}));
  EXPECT_EQ(input.mousePosition(), (Vec2{10, 10}));

  input.InjectTouch(4, TouchPhase::Began, {500, 500});  // second finger: not the pointer
  input.InjectTouch(3, TouchPhase::Moved, {20, 15});
  input.InjectTouch(4, TouchPhase::Moved, {510, 500});
  Step();
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3) << "touches stay in the order they began";
  EXPECT_EQ(Button0(), (DHU{false, true, false}));
  EXPECT_EQ(input.mousePosition(), (Vec2{20, 15}));

  input.InjectTouch(3, TouchPhase::Ended, {21, 15});
  Step();
  EXPECT_EQ(Button0(), (DHU{false, false, true}));
  // Finger 4 is still down after the pointer's finger has lifted, yet it moves neither the button
  // nor the position, which stays where finger 3 ended.
  input.InjectTouch(4, TouchPhase::Moved, {600, 600});
  Step();
  EXPECT_EQ(Button0(), (DHU{false, false, false})) << "a finger that began second never takes over";
  EXPECT_EQ(input.mousePosition(), (Vec2{21, 15}));

  input.InjectTouch(4, TouchPhase::Ended, {600, 600});
  // Finger 4 ends before this one begins, so no touch is left and finger 5 becomes the pointer.
  input.InjectTouch(5, TouchPhase::Began, {70, 80});
  Step();
  EXPECT_EQ(Button0(), (DHU{true, true, false})) << "with no finger on the pointer, the next one is";
  EXPECT_EQ(input.mousePosition(), (Vec2{70, 80}));
  input.InjectTouch(5, TouchPhase::Canceled, {70, 80});
  Step();
  ASSERT_EQ(input.primaryTransitions().size(), 1u);
  // A cancelled finger still releases the button, but the transition is marked so that it can be
  // told from a real release.
  EXPECT_TRUE(input.primaryTransitions()[0].canceled);
}

TEST_F(InputFixture, TouchIndexOutOfRangeLogsAndAnswersACancelledTouch) {
  LogCapture log;
  // Takes a snapshot without touches, so even index 0 is out of range.
  Step();
  Touch t = input.GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_TRUE(log.Contains("Input.GetTouch: index 0 is out of range (touchCount is 0)"));
}
