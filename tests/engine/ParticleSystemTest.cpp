/*
 * Plays particle effects in a small scene and checks counts, states and positions against values
 * computed from the rate, lifetime and bursts. Most tests configure a hidden Effect, show it,
 * start it and then advance either the whole scene or the system alone. The state checks rest on
 * one distinction: emission can be over while the system is not yet stopped, because its particles
 * still live. Other tests cover repeatability from a seed, independence from the frame rate, and
 * how parent and child systems affect each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The scene is declared before the node because members are initialised in that order and the node
// is created from the scene. The stop callback captures this, so an Effect must stay at one
// address; tests that return one hold it in a unique_ptr.
struct Effect {
  Scene scene;
  Node* node = scene.CreateNode("effect");
  ParticleSystem* ps = nullptr;
  int stops = 0;

  explicit Effect(bool playOnAwake = false) {
    // Configure before the component sees its first frame hooks.
    node->SetActive(false);
    ps = node->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->onStopped = [this] { ++stops; };
  }
  // Call this after setting the fields, since play on awake takes effect when the node becomes
  // active.
  void Show() { node->SetActive(true); }
  void Run(float seconds, float dt = kDt) {
    int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) scene.Step(dt);
  }
};

}  // namespace

TEST(ParticleSystem, OneShotPlaysForItsDurationAndStopsWhenTheLastParticleDies) {
  Effect e;
  e.ps->loop = false;
  e.ps->duration = 1;
  e.ps->rateOverTime = 10;
  e.ps->startLifetime = 0.5f;
  e.Show();
  EXPECT_TRUE(e.ps->IsStopped()) << "no play on awake";
  e.ps->Play();
  EXPECT_TRUE(e.ps->IsPlaying());
  EXPECT_FALSE(e.ps->IsStopped()) << "stopped is false from the moment it plays";
  e.Run(0.9f);
  EXPECT_TRUE(e.ps->IsEmitting());
  EXPECT_EQ(e.ps->ParticleCount(), 5u) << "10 per second, each lives 0.5 s";
  e.Run(0.2f);
  EXPECT_FALSE(e.ps->IsEmitting()) << "the cycle is over";
  EXPECT_TRUE(e.ps->IsPlaying()) << "still playing while particles live";
  EXPECT_FALSE(e.ps->IsStopped());
  EXPECT_TRUE(e.ps->IsAlive());
  e.Run(0.3f);  // 1.4 s: the particle born at 0.9..1.0 s is still alive
  EXPECT_FALSE(e.ps->IsStopped());
  EXPECT_EQ(e.stops, 0);
  // Now at 1.55 s: a particle born as late as 1.0 s died at 1.5 s, so the system can report its
  // stop.
  e.Run(0.15f);
  EXPECT_TRUE(e.ps->IsStopped());
  EXPECT_FALSE(e.ps->IsPlaying());
  EXPECT_FALSE(e.ps->IsAlive());
  EXPECT_EQ(e.ps->ParticleCount(), 0u);
  e.Run(1.0f);
  EXPECT_EQ(e.stops, 1) << "reported once";
}

TEST(ParticleSystem, LoopingKeepsASteadyPopulation) {
  Effect e(true);
  e.ps->loop = true;
  e.ps->duration = 0.7f;  // cycles end mid-frame: emission must carry across the wrap
  e.ps->rateOverTime = 20;
  e.ps->startLifetime = 0.5f;
  e.Show();
  EXPECT_TRUE(e.ps->IsPlaying()) << "plays on awake";
  e.Run(10);
  EXPECT_TRUE(e.ps->IsEmitting());
  // 20 per second, each living 0.5 s, keeps about 10 alive. The margin of 1 allows for births and
  // deaths falling within a frame.
  EXPECT_NEAR(static_cast<double>(e.ps->ParticleCount()), 10, 1);
  EXPECT_EQ(e.stops, 0);
}

TEST(ParticleSystem, StopEndsEmissionAndReportsStoppedOnceParticlesAreGone) {
  Effect e(true);
  e.ps->rateOverTime = 50;
  e.ps->startLifetime = 1;
  e.Show();
  e.Run(0.5f);
  size_t alive = e.ps->ParticleCount();
  ASSERT_GT(alive, 20u);
  e.ps->Stop();
  EXPECT_FALSE(e.ps->IsPlaying());
  EXPECT_FALSE(e.ps->IsEmitting());
  EXPECT_FALSE(e.ps->IsStopped()) << "its particles are still alive";
  EXPECT_TRUE(e.ps->IsAlive());
  // 40 frames are about 0.67 s, less than the 1 s lifetime, so the youngest particles are still
  // there afterwards. Lowering the bound on each frame means the count may fall but not rise
  // again.
  for (int i = 0; i < 40; ++i) {
    e.scene.Step(kDt);
    ASSERT_LE(e.ps->ParticleCount(), alive) << "nothing new after Stop";
    alive = e.ps->ParticleCount();
  }
  EXPECT_FALSE(e.ps->IsStopped());
  // Brings the time since Stop to about 1.07 s, just past the lifetime of the last particle.
  e.Run(0.4f);
  EXPECT_TRUE(e.ps->IsStopped());
  EXPECT_EQ(e.stops, 1);

  // Play again; then stop with clear: stopped at once.
  e.ps->Play();
  e.Run(0.3f);
  ASSERT_GT(e.ps->ParticleCount(), 0u);
  e.ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(e.ps->IsStopped());
  EXPECT_EQ(e.ps->ParticleCount(), 0u);
  EXPECT_EQ(e.stops, 2);
  e.ps->Stop();
  EXPECT_EQ(e.stops, 2) << "stopping a stopped system reports nothing";

  // Clear keeps a playing system playing; Clear on a stopping one finishes it.
  e.ps->Play();
  e.Run(0.3f);
  e.ps->Clear();
  EXPECT_EQ(e.ps->ParticleCount(), 0u);
  EXPECT_TRUE(e.ps->IsPlaying());
  // At 50 per second this emits about 5 new particles, so the Stop below has something to wait
  // for.
  e.Run(0.1f);
  e.ps->Stop();
  EXPECT_FALSE(e.ps->IsStopped()) << "particles emitted since the clear";
  e.ps->Clear();
  EXPECT_TRUE(e.ps->IsStopped());
}

TEST(ParticleSystem, BurstsFireEveryCycleEvenWithinOneLongStep) {
  struct Case {
    const char* what;
    std::vector<float> steps;
    size_t expected;
  };
  // Cycle of 1 s: 30 at 0 s, then 5 at 0.5, 0.6 and 0.7 s; one at 1.2 s lies past the cycle.
  const Case cases[] = {
      {"first frame", {0.05f}, 30},
      {"through the first repeat", {0.55f}, 35},
      {"all repeats", {0.75f}, 45},
      {"into the next cycle", {1.05f}, 75},
      {"one step over two and a half cycles", {2.5f}, 120},
      {"small steps over the same time", std::vector<float>(250, 0.01f), 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Effect e;
    e.ps->rateOverTime = 0;
    e.ps->duration = 1;
    // Nothing dies during the test, so the particle count equals the total emitted.
    e.ps->startLifetime = 100;
    // The fields are start time, particles, repeats and interval. A full cycle gives 30 + 3 * 5 =
    // 45, so 2.5 s gives 45 + 45 + 30 = 120: the burst due exactly at 2.5 s is not yet included.
    e.ps->bursts = {{0, 30, 1, 0}, {0.5f, 5, 3, 0.1f}, {1.2f, 99, 1, 0}};
    e.Show();
    e.ps->Play();
    // Drives the system directly, so a single call can span several cycles without going through
    // the scene.
    for (float dt : c.steps) e.ps->Simulate(dt);
    EXPECT_EQ(e.ps->ParticleCount(), c.expected);
  }
  Effect capped;
  capped.ps->rateOverTime = 0;
  capped.ps->maxParticles = 12;
  capped.ps->bursts = {{0, 30, 1, 0}};
  capped.Show();
  capped.ps->Play();
  capped.ps->Simulate(0.1f);
  // The burst asks for 30, and maxParticles cuts it to 12.
  EXPECT_EQ(capped.ps->ParticleCount(), 12u);
}

TEST(ParticleSystem, StartDelayHoldsTheFirstCycleBack) {
  Effect e;
  e.ps->startDelay = 0.5f;
  e.ps->rateOverTime = 0;
  e.ps->startLifetime = 10;
  e.ps->bursts = {{0, 4, 1, 0}};
  e.Show();
  e.ps->Play();
  // 0.45 s is just short of the delay and the later 0.1 s crosses it. The system already counts as
  // playing and alive while it waits, even without particles.
  e.Run(0.45f);
  EXPECT_EQ(e.ps->ParticleCount(), 0u);
  EXPECT_TRUE(e.ps->IsPlaying());
  EXPECT_TRUE(e.ps->IsAlive());
  e.Run(0.1f);
  EXPECT_EQ(e.ps->ParticleCount(), 4u);
}

TEST(ParticleSystem, EqualSeedsReplayExactlyAndEachPlayRestartsTheSequence) {
  auto make = [](uint32_t seed) {
    auto e = std::make_unique<Effect>();
    e->ps->randomSeed = seed;
    e->ps->shape = ParticleShape::Sphere;
    e->ps->gravityModifier = 0.5f;
    e->ps->bursts = {{0.2f, 7, 2, 0.3f}};
    e->Show();
    e->ps->Play();
    e->Run(1.3f);
    return e;
  };
  auto positions = [](const ParticleSystem& ps) {
    std::vector<Vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
  };
  auto a = make(42), b = make(42), c = make(43);
  ASSERT_GT(a->ps->ParticleCount(), 10u);
  EXPECT_EQ(positions(*a->ps), positions(*b->ps));
  // A different seed must change the result, or the equality above could hold with the seed
  // ignored.
  EXPECT_NE(positions(*a->ps), positions(*c->ps));

  // Keeps a copy, because the system's own particles are cleared before the replay on the same
  // object.
  std::vector<Vec3> first = positions(*a->ps);
  a->ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  a->ps->Play();
  a->Run(1.3f);
  EXPECT_EQ(positions(*a->ps), first);
}

TEST(ParticleSystem, ParticlesLiveInWorldSpaceAndChangeOverTheirLife) {
  Effect e;
  Node* parent = e.scene.CreateNode("holder");
  parent->SetLocalPosition({10, 5, 0});
  // Passing false leaves the local position for the next line to set. The emitter then stands at
  // (10, 5 + 1, 2) in the world, which is where the particle starts.
  e.node->SetParent(parent, false);
  e.node->SetLocalPosition({0, 1, 2});
  e.ps->shape = ParticleShape::Point;
  e.ps->startSpeed = 0;
  e.ps->gravityModifier = 1;
  e.ps->startLifetime = 2;
  e.ps->startSize = 2;
  e.ps->endSizeScale = 0;
  e.ps->startColor = Color(1, 0.5f, 0, 1);
  e.ps->endColor = Color(1, 1, 1, 0);
  e.ps->rateOverTime = 0;
  e.Show();
  e.ps->Play();
  e.ps->Emit(1);
  e.Run(1.0f);
  ASSERT_EQ(e.ps->ParticleCount(), 1u);
  const Particle& p = e.ps->particles()[0];
  parent->SetLocalPosition({-50, 0, 0});  // moving the emitter leaves emitted particles alone
  e.scene.Step(0.0f);
  EXPECT_NEAR(p.age, 1.0f, 1e-4);
  EXPECT_NEAR(p.position.x, 10, 1e-4);
  EXPECT_NEAR(p.position.z, 2, 1e-4);
  // Free fall for 1 s from height 6 ends near 1.095. Simple Euler steps at 60 per second would be
  // off by about 0.08, far outside this tolerance.
  EXPECT_NEAR(p.position.y, 6 - 0.5f * 9.81f, 2e-3);
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3);
  EXPECT_NEAR(p.size, 1.0f, 1e-3) << "half way from 2 to 0";
  // Green stays at 0.5, where a blend from 0.5 to 1 would have reached 0.75. That fits the end
  // colour acting as a tint multiplied onto the start colour.
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
}

TEST(ParticleSystem, ARateGivesTheSameParticlesAtAnyFrameRate) {
  auto run = [](float dt) {
    auto e = std::make_unique<Effect>();
    e->ps->rateOverTime = 7;
    e->ps->startLifetime = 10;
    e->ps->shape = ParticleShape::Cone;
    e->Show();
    e->ps->Play();
    e->Run(2.0f, dt);
    return e;
  };
  auto fine = run(1.0f / 120), coarse = run(0.25f);
  // 7 per second over 2 s makes 14. Births fall every 1/7 s, between the 0.25 s steps, so a
  // particle must be aged from its own birth time and not from the frame's.
  ASSERT_EQ(fine->ps->ParticleCount(), 14u);
  ASSERT_EQ(coarse->ps->ParticleCount(), 14u);
  for (size_t i = 0; i < 14; ++i) {
    // Compared index by index, so the order of the particles has to agree as well as their paths.
    Vec3 d = fine->ps->particles()[i].position - coarse->ps->particles()[i].position;
    EXPECT_LT(d.Length(), 1e-3f) << i;
  }
}

TEST(ParticleSystem, ConeSpraysWithinItsAngleAlongTheNodesUp) {
  Effect e;
  e.node->SetLocalEulerAngles({90, 0, 0});  // up (+Y) turned to forward (+Z)
  e.ps->shape = ParticleShape::Cone;
  e.ps->shapeAngle = 20;
  e.ps->shapeRadius = 0.5f;
  e.ps->rateOverTime = 0;
  e.Show();
  e.ps->Play();
  e.ps->Emit(300);
  Vec3 axis = e.node->up();
  float widest = 0;
  // Read straight after Emit with no Step, so these are the positions and velocities at birth. The
  // node stands at the origin, which makes the length of a position its distance from the disc's
  // centre.
  for (const Particle& p : e.ps->particles()) {
    float angle = AngleBetween(p.velocity, axis);
    ASSERT_LE(angle, 20.01f);
    widest = std::max(widest, angle);
    ASSERT_NEAR(Dot(p.position, axis), 0, 1e-4) << "starts on the base disc";
    ASSERT_LE(p.position.Length(), 0.5001f);
  }
  // The upper limit alone would also accept a thin jet along the axis.
  EXPECT_GT(widest, 15.0f) << "fills the cone";
}

TEST(ParticleSystem, HidingClearsItAndPlayReachesActiveChildrenOnly) {
  Effect e;
  Node* childNode = e.scene.CreateNode("spark", e.node);
  auto* child = childNode->AddComponent<ParticleSystem>();
  // The parent node is still inactive, so the child can be configured before it wakes.
  child->playOnAwake = false;
  Node* hiddenNode = e.scene.CreateNode("hidden", e.node);
  auto* hidden = hiddenNode->AddComponent<ParticleSystem>();
  hidden->playOnAwake = false;
  hiddenNode->SetActive(false);
  e.Show();

  // Passing false keeps the call to this one system. The default also starts the child, but not
  // the one on the inactive node.
  e.ps->Play(false);
  EXPECT_TRUE(child->IsStopped());
  e.ps->Play();
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_TRUE(hidden->IsStopped());
  e.Run(0.5f);
  EXPECT_GT(child->ParticleCount(), 0u);
  e.ps->Stop(false);
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_TRUE(e.ps->IsAlive()) << "alive through its child";

  // Hiding the parent clears the child as well, even though the child was still playing, and takes
  // the systems out of ParticleWorld.
  e.node->SetActive(false);
  EXPECT_TRUE(e.ps->IsStopped());
  EXPECT_EQ(child->ParticleCount(), 0u);
  EXPECT_EQ(e.stops, 0) << "hiding is not a stop";
  EXPECT_EQ(e.scene.System<ParticleWorld>().SystemCount(), 0u);
}
