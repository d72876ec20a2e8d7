/*
 * Checks easing curves and then tweens of position, rotation, scale, alpha and plain floats by
 * stepping a scene and reading the target back. The fixture supplies one target node and a counter
 * raised by completion callbacks. The tests follow a tween from the moment it captures its start,
 * through delay, pause, reversal and restart, to its exact end value and its removal or reuse.
 * In-between values are worked out from the easing curve; the shake tests check bounds and
 * repeatability instead, since their path is random. Steps are mostly binary fractions, which lets
 * many comparisons be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/UpdateHook.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

struct TweenFixture : ::testing::Test {
  Scene scene;
  TweenSystem& tweens = scene.System<TweenSystem>();
  Node* node = scene.CreateNode("target");
  int completions = 0;
  // Every callback made here raises the same counter, so a test with several tweens checks their
  // total, not which one finished.
  std::function<void()> Count() {
    return [this] { ++completions; };
  }
  void Steps(int n, float dt) {
    for (int i = 0; i < n; ++i) scene.Step(dt);
  }
};

// For blended values, where rounding is expected. Values that must be hit exactly are compared
// with EXPECT_EQ instead.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  struct Case {
    Ease ease;
    float half;  // value at t = 0.5
  };
  // Worked at 0.5: OutQuad is 1 - 0.5 * 0.5 = 0.75 and OutCubic is 1 - 0.125 = 0.875. OutBack goes
  // past 1 and InBack mirrors it below 0, so the two halves add up to 1.
  const std::vector<Case> cases = {{Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
                                   {Ease::InOutQuad, 0.5f},    {Ease::OutCubic, 0.875f}, {Ease::OutBack, 1.0876975f},
                                   {Ease::InBack, -0.0876975f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    // Input outside 0..1 is clamped. Without that, Linear at -0.5 would give -0.5 and a step past
    // the end would overshoot the target.
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
  }
  Ease parsed{};
  EXPECT_TRUE(EaseFromName("OutBack", parsed));
  EXPECT_EQ(parsed, Ease::OutBack);
  // Names are matched with their case.
  EXPECT_FALSE(EaseFromName("outback", parsed));
}

TEST_F(TweenFixture, ForwardTweenLandsExactlyCallsBackOnceAndIsRemoved) {
  node->SetLocalPosition({0.1f, 0.2f, 0.3f});
  const Vec3 target{0.7f, -0.3f, 1.9f};
  TweenRef t = tweens.LocalMove(node, target, 1.0f).SetEase(Ease::Linear).OnComplete(Count());
  scene.Step(0.25f);
  // A quarter of the way along each axis: x is 0.1 + 0.25 * 0.6 = 0.25, y is 0.2 - 0.25 * 0.5 =
  // 0.075 and z is 0.3 + 0.25 * 1.6 = 0.7.
  ExpectNear(node->localPosition(), {0.25f, 0.075f, 0.7f});
  EXPECT_TRUE(t.IsPlaying());
  Steps(3, 0.25f);
  EXPECT_EQ(node->localPosition(), target) << "the end value is the target itself, not a rounded blend";
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsValid()) << "auto-killed when done";
  Steps(3, 0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  // World moves honour the parent's transform; the default easing is OutQuad.
  Node* parent = scene.CreateNode("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 90, 0});
  Node* child = scene.CreateNode("child", parent);
  // The child starts at the parent's place, (10, 0, 0) in the world, and the parent's quarter turn
  // makes its local axes differ from the world's. At half time OutQuad gives 0.75, so z is 0.75 *
  // 4 = 3.
  tweens.Move(child, {10, 0, 4}, 1.0f);
  scene.Step(0.5f);
  ExpectNear(child->position(), {10, 0, 3});
  scene.Step(0.5f);
  ExpectNear(child->position(), {10, 0, 4});
}

TEST_F(TweenFixture, TweenMadeDuringAFrameStandsAtItsStartThatFrame) {
  bool made = false;
  scene.CreateNode("hook")->AddComponent<UpdateHook>([&] {
    if (made) return;
    made = true;
    tweens.LocalMove(node, {4, 0, 0}, 0.5f).SetEase(Ease::Linear);
  });
  scene.Step(0.25f);
  EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
  scene.Step(0.25f);
  // The frame that made the tween does not count, so this is 0.25 s of 0.5 s, half of the way to
  // 4.
  EXPECT_EQ(node->localPosition(), Vec3(2, 0, 0));
  scene.Step(0.25f);
  EXPECT_EQ(node->localPosition(), Vec3(4, 0, 0));
}

TEST_F(TweenFixture, DelayIsHonouredAndStartIsReadWhenTheTweenStarts) {
  TweenRef t = tweens.LocalMove(node, {4, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  scene.Step(0.25f);
  EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
  EXPECT_TRUE(t.IsPlaying()) << "a delayed tween counts as playing";
  node->SetLocalPosition({2, 0, 0});  // moved during the delay: that is where the tween starts
  scene.Step(0.375f);                 // 0.125 s past the delay
  // 0.125 s is a quarter of the duration, and the start is the 2 set during the delay: 2 + 0.25 *
  // (4 - 2) = 2.5.
  EXPECT_EQ(node->localPosition(), Vec3(2.5f, 0, 0));
  scene.Step(0.375f);
  EXPECT_EQ(node->localPosition(), Vec3(4, 0, 0));
  EXPECT_FALSE(t.IsValid());
}

TEST_F(TweenFixture, KeptTweenGoesBackToItsCapturedStartAndCallsBackOnEachForwardArrival) {
  // With auto-kill off the tween stays after arriving, which is what allows the same handle to
  // play it back and forth below.
  TweenRef t = tweens.LocalMove(node, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Count());
  Steps(4, 0.25f);
  EXPECT_EQ(node->localPosition(), Vec3(4, 0, 0));
  EXPECT_TRUE(t.IsValid());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  Steps(2, 0.25f);
  EXPECT_EQ(completions, 1);

  node->SetLocalPosition({9, 9, 9});  // moved by someone else: backwards still ends at the captured start
  t.PlayBackwards();
  scene.Step(0.25f);
  // The position comes from the captured start and the target alone: 0.75 * 4 = 3 on x, with y and
  // z back at 0. The nines are simply overwritten.
  EXPECT_EQ(node->localPosition(), Vec3(3, 0, 0));
  // More than the 0.75 s left, so this also checks that playing backwards stops at the start and
  // does not run past it.
  scene.Step(1.0f);
  EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(completions, 1) << "arriving back at the start does not call back";

  t.PlayForward();
  Steps(2, 0.25f);
  EXPECT_EQ(node->localPosition(), Vec3(2, 0, 0));
  t.PlayBackwards();  // reversing half-way retraces the curve from where it stands
  scene.Step(0.25f);
  EXPECT_EQ(node->localPosition(), Vec3(1, 0, 0));
  t.PlayForward();
  Steps(3, 0.25f);
  EXPECT_EQ(node->localPosition(), Vec3(4, 0, 0));
  // Two arrivals at the end, one before and one after the trips backwards. Turning round at x = 1
  // on the way adds none.
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenFixture, PausedTweenWaitsAndCapturesItsStartWhenFirstPlayed) {
  // A reusable pop-in: made paused at set-up, played each time the widget is shown.
  node->SetLocalScale({1, 1, 1});
  // Pausing before the first step means no start is captured yet. The scale of 1 set above must
  // therefore not become the start; the 0 set just before PlayForward must.
  TweenRef pop = tweens.Scale(node, 0.8f, 0.5f).SetEase(Ease::OutBack).SetAutoKill(false).Pause();
  Steps(3, 0.25f);
  EXPECT_EQ(node->localScale(), Vec3(1, 1, 1));
  EXPECT_FALSE(pop.IsPlaying());

  node->SetLocalScale({0, 0, 0});
  pop.PlayForward();
  scene.Step(0.4f);
  // At 0.4 of 0.5 s OutBack is about 1.046, which gives a scale of about 0.837.
  EXPECT_GT(node->localScale().x, 0.8f) << "OutBack overshoots before settling";
  pop.Pause();
  scene.Step(1.0f);
  float held = node->localScale().x;
  EXPECT_GT(held, 0.8f);
  pop.Play();
  // Only 0.1 s was left. The second spent paused must not have counted, nor may it have moved the
  // held scale.
  scene.Step(0.1f);
  EXPECT_EQ(node->localScale(), Vec3(0.8f, 0.8f, 0.8f));
  pop.PlayBackwards();
  scene.Step(0.5f);
  EXPECT_EQ(node->localScale(), Vec3(0, 0, 0)) << "back to the scale it had when first played";
}

TEST_F(TweenFixture, KillCompleteAndRestart) {
  TweenRef killed = tweens.LocalMove(node, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Count());
  scene.Step(0.5f);
  killed.Kill();
  scene.Step(1.0f);
  // Stopped half-way, the node stays at 2: killing neither finishes the move nor puts the start
  // back.
  EXPECT_EQ(node->localPosition(), Vec3(2, 0, 0));
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(killed.IsValid());
  killed.Restart().PlayForward();  // a dead handle ignores everything
  killed.Complete();
  scene.Step(1.0f);
  EXPECT_EQ(node->localPosition(), Vec3(2, 0, 0));

  // Complete before the tween ever ran: reads the start, lands on the end, calls back once.
  Node* other = scene.CreateNode("other");
  TweenRef done = tweens.LocalMove(other, {0, 5, 0}, 1.0f).SetDelay(3.0f).OnComplete(Count());
  done.Complete();
  // The first call has already removed the tween, so this one must not raise the counter again.
  done.Complete();
  EXPECT_EQ(other->localPosition(), Vec3(0, 5, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(done.IsValid());

  TweenRef again = tweens.LocalMove(other, {0, 9, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
  scene.Step(0.75f);  // 0.25 s past the delay
  // A quarter of the way from 5 to 9 is 6.
  EXPECT_EQ(other->localPosition(), Vec3(0, 6, 0));
  again.Restart();
  EXPECT_EQ(other->localPosition(), Vec3(0, 5, 0)) << "restart puts the start values back at once";
  scene.Step(0.5f);
  EXPECT_EQ(other->localPosition(), Vec3(0, 5, 0)) << "and waits out the delay again";
  scene.Step(0.5f);
  // The restarted tween used its first 0.5 s on the delay, so it is now half-way: 5 + 0.5 * 4 = 7.
  EXPECT_EQ(other->localPosition(), Vec3(0, 7, 0));
}

TEST_F(TweenFixture, TweensDieWithTheirTargetWithoutCallingBack) {
  float counter = 0;
  TweenRef move = tweens.Move(node, {1, 1, 1}, 1.0f).OnComplete(Count());
  // The last argument ties the tween to the node. A float has no target of its own, so without it
  // the tween outlives the node, as the next one does.
  TweenRef owned =
      tweens.Float([&] { return counter; }, [&](float v) { counter = v; }, 10, 1.0f, node).OnComplete(Count());
  float free = 0;
  TweenRef unowned = tweens.Float([&] { return free; }, [&](float v) { free = v; }, 10, 1.0f).OnComplete(Count());
  scene.Step(0.5f);
  scene.Destroy(node);
  scene.Step(0.25f);
  EXPECT_FALSE(move.IsValid());
  EXPECT_FALSE(owned.IsValid());
  EXPECT_TRUE(unowned.IsValid());
  scene.Step(1.0f);
  EXPECT_EQ(completions, 1) << "only the tween bound to nothing finished";
  EXPECT_EQ(free, 10.0f);

  // Marked for destruction in the frame its tween would end: no call back either.
  Node* late = scene.CreateNode("late");
  tweens.LocalMove(late, {1, 0, 0}, 0.5f).OnComplete(Count());
  scene.CreateNode("killer")->AddComponent<UpdateHook>([&] {
    // The clock stands at 1.75 before the two steps below, so this fires in the second one, at
    // 2.25. That is also when the 0.5 s tween would end, and the hook runs before the tweens.
    if (scene.time() >= 2.25) scene.Destroy(late);
  });
  scene.Step(0.25f);
  scene.Step(0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, RotationScaleAxisFadeAndFloatReachTheirTargets) {
  Node* parent = scene.CreateNode("parent");
  parent->SetLocalEulerAngles({0, 45, 0});
  Node* spinner = scene.CreateNode("spinner", parent);
  Node* localSpinner = scene.CreateNode("localSpinner", parent);
  // The parent is turned by 45 degrees, so a world rotation and a local one need different
  // results; each is checked in its own space further down.
  tweens.Rotate(spinner, {0, 180, 0}, 0.5f);
  tweens.LocalRotate(localSpinner, {30, 0, 0}, 0.5f);

  node->SetLocalScale({2, 3, 4});
  tweens.ScaleAxis(node, Axis::Y, 0, 0.5f).SetEase(Ease::Linear);

  Node* widget = scene.CreateNode("widget");
  auto* image = widget->AddComponent<Image>();
  auto* text = widget->AddComponent<Text>();
  text->color.a = 0.5f;
  tweens.Fade(widget, 0, 0.5f).SetEase(Ease::Linear);

  Node* panel = scene.CreateNode("panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* panelImage = panel->AddComponent<Image>();
  // The panel has both a CanvasGroup and an Image, and only the group may change. Otherwise the
  // panel's image would be faded twice over.
  tweens.Fade(panel, 0.25f, 0.5f);

  float luck = 197;
  tweens.Float([&] { return luck; }, [&](float v) { luck = v; }, 200, 0.6f).SetEase(Ease::Linear);

  scene.Step(0.25f);
  EXPECT_EQ(node->localScale(), Vec3(2, 1.5f, 4));
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(text->color.a, 0.25f) << "each widget fades from its own alpha";
  // 0.25 of 0.6 s along a span of 3: 197 + 3 * 0.25 / 0.6 = 198.25.
  EXPECT_NEAR(luck, 198.25f, 1e-4f);
  scene.Step(0.35f);
  // Compared by angle because the world rotation is put together from the parent's and the
  // child's, which brings in rounding.
  EXPECT_LT(AngleBetween(spinner->rotation(), Quat::Euler({0, 180, 0})), 0.01f);
  EXPECT_EQ(localSpinner->localRotation(), Quat::Euler({30, 0, 0}).Normalized());
  EXPECT_EQ(node->localScale(), Vec3(2, 0, 4));
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_EQ(text->color.a, 0.0f);
  EXPECT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(panelImage->color.a, 1.0f) << "a CanvasGroup takes the fade for the whole panel";
  EXPECT_EQ(luck, 200.0f);

  // In place before the Fade call, so a message logged by the call or by the step after it is
  // caught.
  LogCapture capture;
  Node* bare = scene.CreateNode("bare");
  TweenRef nothing = tweens.Fade(bare, 0, 0.5f);
  scene.Step(0.1f);
  EXPECT_FALSE(nothing.IsValid());
  EXPECT_TRUE(capture.Contains("Fade: node 'bare' has no CanvasGroup, Image, RawImage or Text to fade"));
}

TEST_F(TweenFixture, ShakeStaysWithinItsStrengthFadesOutAndEndsExactlyWhereItStarted) {
  const Vec3 start{5, 2, -3};
  // Each run has its own scene and tween system, so only the seed, the fade flag and the start can
  // make two paths differ.
  auto run = [](uint64_t seed, bool fadeOut, Vec3 from, std::vector<Vec3>* path) {
    Scene s;
    TweenSystem& t = s.System<TweenSystem>();
    t.SetRandomSeed(seed);
    Node* cam = s.CreateNode("camera");
    cam->SetLocalPosition(from);
    t.ShakePosition(cam, 1.0f, {1, 1, 1}, 10, 90, false, fadeOut);
    // 50 steps of 0.02 s fill the one second exactly, which makes the last sample the restored
    // start.
    for (int i = 0; i < 50; ++i) {
      s.Step(0.02f);
      path->push_back(cam->localPosition());
    }
  };
  std::vector<Vec3> path, replay, otherSeed, noFade;
  run(7, true, start, &path);
  run(7, true, start, &replay);
  run(8, true, start, &otherSeed);
  run(7, false, start, &noFade);

  EXPECT_EQ(path.back(), start);
  EXPECT_EQ(path, replay) << "a seed replays the shake";
  EXPECT_NE(path, otherSeed);
  EXPECT_NE(path, noFade);
  float largest = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    Vec3 off = path[i] - start;
    // The strength bounds each axis separately, so the whole offset may be as long as the square
    // root of 3.
    EXPECT_LE(std::fabs(off.x), 1.0f + 1e-5f);
    EXPECT_LE(std::fabs(off.y), 1.0f + 1e-5f);
    EXPECT_LE(std::fabs(off.z), 1.0f + 1e-5f);
    largest = std::max(largest, off.Length());
    // Fading out: in the last tenth only the two weakest shakes (2/10 and 1/10 strength) remain.
    if (i >= 45) {
      // Twice a tenth of the strength on all three axes at once: 0.2 * 1.732, about 0.346.
      EXPECT_LE(off.Length(), 0.2f * std::sqrt(3.0f) + 1e-5f) << "frame " << i;
    }
  }
  // The limits above would also hold for a camera that hardly moves, hence a lower limit.
  EXPECT_GT(largest, 0.3f) << "it does shake";
}

TEST_F(TweenFixture, SnappedShakeUsesWholeUnitsUntilItRestoresTheStart) {
  // A start off the whole units tells the two apart: snapping gives 10 here, restoring gives 10.4.
  node->SetLocalPosition({10.4f, 0, 0});
  tweens.ShakePosition(node, 0.5f, {5, 5, 0}, 20, 90, true, false);
  bool moved = false;
  // 24 steps reach 0.48 s, still inside the 0.5 s shake. The 25th, after the loop, ends it.
  for (int i = 0; i < 24; ++i) {
    scene.Step(0.02f);
    Vec3 p = node->localPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
    EXPECT_EQ(p.z, 0.0f);
    // Measured from 10, not 10.4, because rounding the start alone must not pass for a shake.
    moved = moved || p.x != 10.0f || p.y != 0.0f;
  }
  EXPECT_TRUE(moved);
  scene.Step(0.02f);
  EXPECT_EQ(node->localPosition(), Vec3(10.4f, 0, 0));
}
