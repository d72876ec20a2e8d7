/*
 * Steps a scene frame by frame and checks which animation events an Animator reports, and in which
 * frame. The fixture's listener writes each event as function(argument)@frame into heard, so a
 * single comparison covers order, argument and timing. Frames have to go through the fixture's
 * Step, which counts them before the scene moves. Tests add further states, events, listeners or
 * components to the model, and gtest builds a new fixture for each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A unit-like model: an attack clip with a release moment and an end event, a death clip and
// a looping idle.
struct AnimatorFixture : ::testing::Test {
  // The declaration order matters: the model is created in the scene and the animator on the
  // model, and members are initialised from top to bottom.
  Scene scene;
  Node* model = scene.CreateNode("model");
  Animator* anim = model->AddComponent<Animator>();
  std::vector<std::string> heard;
  int frame = 0;

  AnimatorFixture() {
    anim->AddState("idle", 1.0f, true);
    anim->AddState("attack", 1.0f);
    // Declared out of order on purpose: events fire in time order whatever the list order.
    anim->AddEvent("attack", 1.0f, "AnimationComplete", "attack");
    anim->AddEvent("attack", 0.4f, "DoAttack");
    // AddState hands back the state it made, so an event can also be put straight into its list.
    anim->AddState("die", 0.5f).events.push_back({0.5f, "AnimationComplete", "die"});
    anim->AddEventListener([this](const AnimationEvent& e) {
      heard.push_back(e.function + (e.argument.empty() ? "" : "(" + e.argument + ")") + "@" + std::to_string(frame));
    });
  }
  void Step(float dt) {
    // Counted before the scene steps, so events of the first step are noted with @1.
    ++frame;
    scene.Step(dt);
  }
};

// Game logic with its own pause flag, as units have: it starts the attack, then stops acting.
struct PausableUnit : Component {
  Animator* anim = nullptr;
  bool paused = false;
  bool attacked = false;
  int updates = 0;
  void OnUpdate(float) override {
    // Returning before the count makes updates the number of frames in which the unit really
    // acted.
    if (paused) return;
    ++updates;
    if (!attacked) {
      attacked = true;
      anim->Play("attack");
    }
  }
};

}  // namespace

TEST_F(AnimatorFixture, EventsFireOnTheFrameTheClipReachesThemAtUnevenFrameTimes) {
  // 0.25 + 0.125 is exact in binary, so the clip time equals the event time with no rounding. An
  // event on the boundary belongs to the frame that reaches it, not to the next one.
  anim->AddEvent("attack", 0.375f, "Mark");  // falls exactly on the end of frame 2
  anim->Play("attack");
  // Clip time after each frame: 0.25, 0.375, 0.625, 1.0, 1.25 (held at 1.0).
  for (float dt : {0.25f, 0.125f, 0.25f, 0.375f, 0.25f}) Step(dt);
  EXPECT_EQ(heard, (std::vector<std::string>{"Mark@2", "DoAttack@3", "AnimationComplete(attack)@4"}));
  EXPECT_TRUE(anim->IsFinished());
  EXPECT_EQ(anim->Phase(), 1.0f) << "a finished clip holds its last frame";
  EXPECT_EQ(anim->currentState(), "attack");
}

TEST_F(AnimatorFixture, ClipPlayedDuringAFrameEndsItsLengthLaterEvenWhileTheGameIsPaused) {
  auto* unit = model->AddComponent<PausableUnit>();
  unit->anim = anim;
  // This frame's 0.25 s must not count for the clip it starts. If it did, the clip would stand at
  // 0.5 after frame 2 and the release would come a frame early.
  Step(0.25f);  // the unit starts its attack in this frame's update (time 0.25)
  unit->paused = true;
  for (int i = 0; i < 5; ++i) Step(0.25f);
  EXPECT_EQ(unit->updates, 1);
  // Release 0.4 s after the start: time 0.65, reached on frame 3 (0.75); the end at 1.25: frame 5.
  EXPECT_EQ(heard, (std::vector<std::string>{"DoAttack@3", "AnimationComplete(attack)@5"}));
}

TEST_F(AnimatorFixture, LongFrameFiresEveryCrossedEventOnceInTimeOrder) {
  anim->Play("attack");
  // One step of 5 s passes both events of the 1 s clip. The second step finds the clip finished
  // and must stay silent.
  Step(5.0f);
  Step(5.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"DoAttack@1", "AnimationComplete(attack)@1"}));
}

TEST_F(AnimatorFixture, LoopingClipFiresItsEventsOnEveryLoop) {
  anim->AddState("walk", 0.5f, true);
  anim->AddEvent("walk", 0.0f, "Step", "left");
  anim->AddEvent("walk", 0.25f, "Step", "right");
  anim->Play("walk");
  Step(0.125f);
  // The events crossed are right at 0.25, left at the wrap at 0.5, right at 0.75 and left at the
  // wrap at 1.0. The clip ends 1.125 / 0.5 = 2.25 loops in, a quarter of the way through the
  // third.
  Step(1.0f);  // clip time 0.125 -> 1.125: two wraps
  EXPECT_EQ(heard, (std::vector<std::string>{"Step(left)@1", "Step(right)@2", "Step(left)@2", "Step(right)@2",
                                             "Step(left)@2"}));
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 2.25f);
  EXPECT_FLOAT_EQ(anim->Phase(), 0.25f);
  EXPECT_FALSE(anim->IsFinished());
}

TEST_F(AnimatorFixture, PlayRestartsOnlyWhenAskedOrWhenTheClipHasEnded) {
  anim->Play("idle");
  Step(0.25f);
  anim->Play("idle");
  EXPECT_FLOAT_EQ(anim->time(), 0.25f) << "asking for the running state carries on";
  anim->Play("idle", true);
  EXPECT_EQ(anim->time(), 0.0f);

  anim->Play("attack");
  Step(1.0f);
  EXPECT_EQ(heard.size(), 2u);
  anim->Play("attack");  // ended: plays again from the start
  Step(1.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"DoAttack@2", "AnimationComplete(attack)@2", "DoAttack@3",
                                             "AnimationComplete(attack)@3"}));

  LogCapture log;
  // An unknown state is refused with a log line and a false result, and the state that was current
  // stays current.
  EXPECT_FALSE(anim->Play("run"));
  EXPECT_TRUE(log.Contains("Animator: no state 'run' on 'model'"));
  EXPECT_EQ(anim->currentState(), "attack");
  EXPECT_TRUE(anim->HasState("die"));
  EXPECT_FALSE(anim->HasState("run"));
}

TEST_F(AnimatorFixture, EntryStateStartsOnTheFirstFrameWithItsStartEvents) {
  anim->AddEvent("idle", 0.0f, "Ready");
  anim->entryState = "idle";
  // An event at time 0 fires in the starting frame even though the clip hasn't advanced yet.
  Step(0.25f);
  EXPECT_EQ(anim->currentState(), "idle");
  EXPECT_EQ(heard, std::vector<std::string>{"Ready@1"});
  EXPECT_FLOAT_EQ(anim->time(), 0.0f) << "it starts in that frame, at time 0";
}

TEST_F(AnimatorFixture, ListenerThatPlaysAnotherStateOrDestroysTheNodeStopsTheRest) {
  // The fixture's own listener was added first, so it has already noted "DoAttack" when this one
  // switches the state.
  anim->AddEventListener([this](const AnimationEvent& e) {
    if (e.function == "DoAttack") anim->Play("die");
  });
  anim->Play("attack");
  // The step is long enough to pass the attack's end as well, but switching inside the listener
  // drops the old clip's remaining events. The rest of the 5 s isn't given to "die" either: its
  // end is heard only in frame 2.
  Step(5.0f);
  EXPECT_EQ(heard, std::vector<std::string>{"DoAttack@1"}) << "the attack's end never came";
  EXPECT_EQ(anim->currentState(), "die");
  Step(0.5f);
  EXPECT_EQ(heard.back(), "AnimationComplete(die)@2");

  Node* other = scene.CreateNode("other");
  auto* doomed = other->AddComponent<Animator>();
  doomed->AddState("attack", 1.0f);
  doomed->AddEvent("attack", 0.4f, "DoAttack");
  doomed->AddEvent("attack", 0.8f, "Late");
  int calls = 0;
  doomed->AddEventListener([&](const AnimationEvent&) {
    ++calls;
    // The node and its animator go away while the animator is still delivering events. It must
    // stop there: "Late" at 0.8 s was crossed in the same step and may not be delivered.
    scene.DestroyImmediate(other);
  });
  doomed->Play("attack");
  Step(5.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorFixture, OnlyGameTimeSpeedAndActivityMoveTheClip) {
  anim->Play("attack");
  anim->speed = 2;
  Step(0.25f);
  EXPECT_EQ(heard, std::vector<std::string>{"DoAttack@1"}) << "twice as fast: 0.5 s of clip";
  // Frames 2 to 5 each hold the clip in a different way: speed 0, a disabled animator, an inactive
  // node and a time scale of 0. The clip stays at 0.5, so the 0.5 s of frame 6 takes it exactly to
  // its end.
  anim->speed = 0;
  Step(1.0f);
  anim->speed = 1;
  anim->SetEnabled(false);
  Step(1.0f);
  anim->SetEnabled(true);
  model->SetActive(false);
  Step(1.0f);
  model->SetActive(true);
  scene.SetTimeScale(0);
  Step(1.0f);
  EXPECT_FLOAT_EQ(anim->time(), 0.5f);
  EXPECT_EQ(heard.size(), 1u);
  scene.SetTimeScale(1);
  Step(0.5f);
  EXPECT_EQ(heard.back(), "AnimationComplete(attack)@6");
  // Switching the animator and its node off and on again must not enter it twice.
  EXPECT_EQ(scene.System<AnimationSystem>().AnimatorCount(), 1u);
}
