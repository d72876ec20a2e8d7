/*
 * Drives the timer system through whole scene frames with hand-picked time steps, covering single
 * delays, repeats and step sequences. The first test builds a new scene for each case; the others
 * share a fixture that numbers each frame before stepping the scene. Callbacks append to a log,
 * usually with that frame number, so one comparison checks what ran, in which order and on which
 * frame. Update hooks make or destroy things in the middle of a frame, before the timers get their
 * turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/UpdateHook.h"
#include "engine/scene/Scene.h"
#include "engine/time/TimerSystem.h"

using namespace engine;

namespace {

struct TimerFixture : ::testing::Test {
  Scene scene;
  // Members initialise in declaration order, so scene has to stay above timers and node, which are
  // both taken from it.
  TimerSystem& timers = scene.System<TimerSystem>();
  Node* node = scene.CreateNode("owner");
  std::vector<std::string> log;
  int frame = 0;

  void Step(float dt) {
    // Counting before the step means callbacks in the first step log "@1". Stepping the scene
    // directly would leave the number behind.
    ++frame;
    scene.Step(dt);
  }
  // The frame is read when the callback runs, not when it is made: Note("A") built before any step
  // and run in the second logs "A@2". The text is copied, but the fixture is captured by pointer.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(frame)); };
  }
};

}  // namespace

TEST_F(TimerFixture, DelayRunsOnceOnTheFrameGameTimeReachesIt) {
  struct Case {
    float delay;
    std::vector<float> dts;
    int expectedFrame;
  };
  // In the first case 0.5 + 0.25 + 0.25 reaches exactly 1.0 on frame 3, so being equal is enough
  // to be due. In the second, 0.75 is passed when frame 2 brings the time to 1.0. The steps left
  // over would show a second run.
  const std::vector<Case> cases = {
      {1.0f, {0.5f, 0.25f, 0.25f, 0.5f}, 3},
      {0.75f, {0.5f, 0.5f, 0.5f}, 2},
      {0.0f, {0.25f, 0.25f}, 1},
      // Eleven frames of 0.1f add up to slightly less than 1.1f in floats: still due on the 11th.
      {1.1f, std::vector<float>(13, 0.1f), 11},
  };
  for (const Case& c : cases) {
    Scene s;
    TimerSystem& t = s.System<TimerSystem>();
    std::vector<int> ranOn;
    int f = 0;
    t.Delay(s.CreateNode("n"), c.delay, [&] { ranOn.push_back(f); });
    for (float dt : c.dts) {
      ++f;
      s.Step(dt);
    }
    EXPECT_EQ(ranOn, std::vector<int>{c.expectedFrame}) << "delay " << c.delay;
  }
}

TEST_F(TimerFixture, DelayMadeDuringAFrameCountsFromThatFrame) {
  bool made = false;
  scene.CreateNode("hook")->AddComponent<UpdateHook>([&] {
    log.push_back("update@" + std::to_string(frame));
    if (made) return;
    made = true;
    // Made in the update phase of frame 1. The made flag keeps later updates from adding further
    // delays.
    timers.Delay(node, 0.5f, Note("half"));
    timers.Delay(node, 0.0f, Note("zero"));
  });
  Step(0.5f);  // the frame's own dt does not count towards the half-second delay
  Step(0.25f);
  Step(0.25f);
  // Zero delay is already due when the timers run after the updates of frame 1. The half second is
  // filled by frames 2 and 3; had frame 1 counted, "half" would read @1.
  EXPECT_EQ(log, (std::vector<std::string>{"update@1", "zero@1", "update@2", "update@3", "half@3"}));
}

TEST_F(TimerFixture, DelayedCallDiesWithItsNodeOrWhenCancelled) {
  Node* doomed = scene.CreateNode("doomed");
  Node* markedLate = scene.CreateNode("markedLate");
  Node* sleeping = scene.CreateNode("sleeping");
  int doomedId = timers.Delay(doomed, 1.0f, Note("doomed"));
  timers.Delay(markedLate, 0.5f, Note("markedLate"));
  int cancelled = timers.Delay(node, 0.5f, Note("cancelled"));
  timers.Delay(sleeping, 0.5f, Note("inactive node still runs"));
  timers.Delay(nullptr, 0.5f, Note("unbound"));
  sleeping->SetActive(false);
  // Marked for destruction during the very frame the call falls due: it must not run.
  scene.CreateNode("killer")->AddComponent<UpdateHook>([&] {
    // Destroy only marks the node here, so the node still exists when the timers reach its call at
    // 0.5 s.
    if (frame == 2) scene.Destroy(markedLate);
  });

  EXPECT_TRUE(timers.Cancel(cancelled));
  EXPECT_FALSE(timers.Cancel(cancelled));
  Step(0.25f);
  scene.Destroy(doomed);  // destroyed at the end of the next frame, before the call is due
  EXPECT_TRUE(timers.IsPending(doomedId));
  Step(0.25f);
  EXPECT_FALSE(timers.IsPending(doomedId));
  // Brings the time to 1.5 s, past the 1.0 s delay of the doomed call, so it would show in the log
  // had it survived.
  Step(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"inactive node still runs@2", "unbound@2"}));
  EXPECT_EQ(timers.PendingCount(), 0u);
}

TEST_F(TimerFixture, DueCallsRunInTimeOrderAndRepeatsCatchUpInALongFrame) {
  timers.Delay(node, 0.3f, [&] { log.push_back("b"); });
  timers.Delay(node, 0.1f, [&] {
    log.push_back("a");
    // Made while the timers are at work in a one-second frame: it counts from the frame's own
    // time, 1.0, and so comes after everything due earlier.
    timers.Delay(node, 0.0f, Note("made while running"));
  });
  int repeat = timers.Repeat(
      node, 0.25f, [&] { log.push_back("r"); }, 3);
  Step(1.0f);
  // Due times are a 0.1, r 0.25, b 0.3, r 0.5 and r 0.75. The limit of three stops a fourth r at
  // 1.0.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "r", "b", "r", "r", "made while running@1"}));
  EXPECT_FALSE(timers.IsPending(repeat)) << "three times in all";

  log.clear();
  int endless = timers.Repeat(node, 0.5f, [&] { log.push_back("tick"); });
  Step(0.25f);
  Step(0.25f);
  Step(1.0f);
  // One tick when the two quarter steps reach 0.5 s, then two more, for 1.0 and 1.5, inside the
  // long step.
  EXPECT_EQ(log.size(), 3u);
  EXPECT_TRUE(timers.Cancel(endless));
  Step(1.0f);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TimerFixture, SequenceWaitCountsFromTheFrameItsStepBegins) {
  timers.Sequence(node).Wait(0.5f).Do(Note("A")).Wait(0.5f).Do(Note("B")).Wait(0).Do(Note("C"));
  // Times: 0.4, 0.8, 1.05, 1.3, 1.55. A at 0.8; the second wait starts there, so B is due at 1.3
  // (not at 1.0, which a schedule fixed up front would give).
  for (float dt : {0.4f, 0.4f, 0.25f, 0.25f, 0.25f}) Step(dt);
  // Wait(0) ends in the pass that reaches it, which puts C on the same frame as B.
  EXPECT_EQ(log, (std::vector<std::string>{"A@2", "B@4", "C@4"}));
}

TEST_F(TimerFixture, SequenceMadeDuringAFrameRunsItsFirstStepsInThatFramesTimersPhase) {
  bool made = false;
  scene.CreateNode("first")->AddComponent<UpdateHook>([&] {
    if (made) return;
    made = true;
    timers.Sequence(node).Do(Note("step1")).Wait(0).Do(Note("step2")).Wait(0.25f).Do(Note("step3"));
  });
  scene.CreateNode("second")->AddComponent<UpdateHook>([&] { log.push_back("later update@" + std::to_string(frame)); });
  Step(0.25f);
  Step(0.25f);
  // The sequence waits for the timers phase, so the second node's update comes first. Step 3 waits
  // 0.25 s from frame 1, which frame 2 fills exactly.
  EXPECT_EQ(log, (std::vector<std::string>{"later update@1", "step1@1", "step2@1", "later update@2", "step3@2"}));
}

TEST_F(TimerFixture, WaitUntilTestsItsPredicateOncePerFrame) {
  int checks = 0;
  bool open = false;
  StepSequence seq = timers.Sequence(node)
                         .Wait(0.5f)
                         .WaitUntil([&] {
                           ++checks;
                           return open;
                         })
                         .Do(Note("through"));
  Step(0.25f);
  EXPECT_EQ(checks, 0) << "still in the wait";
  Step(0.25f);
  EXPECT_EQ(checks, 1) << "checked in the pass that reached it";
  Step(5.0f);
  EXPECT_EQ(checks, 2) << "a long frame is still one check";
  open = true;
  Step(0.25f);
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(log, std::vector<std::string>{"through@4"}) << "passes on and goes on in the same pass";
  Step(0.25f);
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(seq.IsRunning());
  seq.Do(Note("too late"));  // a finished sequence takes no more steps
  Step(0.25f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TimerFixture, SequenceDiesQuietlyWithItsNodeEvenFromItsOwnSteps) {
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b");
  Node* c = scene.CreateNode("c");
  // The first step removes its own node while the sequence is running, so the next step must be
  // dropped on return.
  timers.Sequence(a).Do([&] { scene.DestroyImmediate(a); }).Do(Note("after immediate destroy"));
  timers.Sequence(b)
      .WaitUntil([&] {
        // The node is only marked and the predicate lets the sequence pass, so the mark alone has
        // to stop the step that follows.
        scene.Destroy(b);
        return true;
      })
      .Do(Note("after deferred destroy"));
  StepSequence waiting = timers.Sequence(c).Wait(1.0f).Do(Note("after node gone"));
  int unbound = timers.Sequence(nullptr).Wait(0.5f).Do(Note("unbound")).id();
  Step(0.25f);
  EXPECT_TRUE(waiting.IsRunning());
  scene.Destroy(c);
  Step(0.25f);
  EXPECT_FALSE(waiting.IsRunning());
  // Takes the time to 1.5 s, beyond the 1.0 s wait of the sequence whose node is gone.
  Step(1.0f);
  EXPECT_EQ(log, std::vector<std::string>{"unbound@2"});
  EXPECT_FALSE(timers.IsPending(unbound));
}

TEST_F(TimerFixture, SequenceCancelStopsItWhereItStands) {
  StepSequence seq = timers.Sequence(node).Do(Note("first")).Wait(0.5f).Do(Note("second"));
  Step(0.25f);
  EXPECT_TRUE(timers.IsPending(seq.id()));
  EXPECT_TRUE(timers.Cancel(seq.id()));
  Step(1.0f);
  EXPECT_EQ(log, std::vector<std::string>{"first@1"});
  StepSequence other = timers.Sequence(node).Wait(0.25f).Do(Note("other"));
  other.Cancel();
  Step(1.0f);
  EXPECT_EQ(log.size(), 1u);
  // Both sequences were already cancelled, one by id and one through its handle, so nothing is
  // left to count.
  EXPECT_EQ(timers.CancelAll(node), 0);
}
