/*
 * Checks the order in which a scene calls component hooks, when nodes die, how paths are searched
 * and how transforms combine along the parent chain. The lifecycle tests attach a Recorder to a
 * node, drive the scene with Step and compare the shared journal with the exact sequence expected.
 * The transform tests need no Step: they set local values and read world values back at once, or
 * the reverse. Each test builds its own Scene, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Records every hook into a shared journal.
struct Recorder : Component {
  // Not owned. It must outlive the component, which still writes to it from OnDisable and
  // OnDestroy while the scene is torn down.
  std::vector<std::string>* journal;
  std::string id;
  Recorder(std::vector<std::string>* j, std::string i) : journal(j), id(std::move(i)) {}
  void OnCreate() override { journal->push_back(id + ":create"); }
  void OnEnable() override { journal->push_back(id + ":enable"); }
  void OnStart() override { journal->push_back(id + ":start"); }
  void OnUpdate(float) override { journal->push_back(id + ":update"); }
  void OnFixedUpdate(float) override { journal->push_back(id + ":fixed"); }
  void OnDisable() override { journal->push_back(id + ":disable"); }
  void OnDestroy() override { journal->push_back(id + ":destroy"); }
};

}  // namespace

TEST(Scene, LifecycleOrderAndUpdatesOnlyWhenActiveInScene) {
  std::vector<std::string> j;  // outlives the scene, whose tear-down still reports
  Scene scene;
  Node* parent = scene.CreateNode("parent");
  Node* child = scene.CreateNode("child", parent);
  parent->SetActive(false);
  child->AddComponent<Recorder>(&j, "c");
  EXPECT_TRUE(j.empty()) << "no hook before the node is active in the scene";
  scene.Step(0.016f);
  EXPECT_TRUE(j.empty());
  // Create and enable run inside this call, before any Step. Start waits for the next Step and
  // comes just ahead of the first update.
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c:create", "c:enable"}));
  j.clear();
  scene.Step(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"c:start", "c:update"}));
  j.clear();
  parent->SetActive(false);
  scene.Step(0.016f);
  EXPECT_EQ(j, (std::vector<std::string>{"c:disable"}));
}

TEST(Scene, DestructionIsDeferredToFrameEndAndHandlesGoStale) {
  std::vector<std::string> j;  // outlives the scene, whose tear-down still reports
  Scene scene;
  Node* n = scene.CreateNode("n");
  auto* r = n->AddComponent<Recorder>(&j, "n");
  Handle<Node> hn = n->handle();
  Handle<Recorder> hr = r->handle<Recorder>();
  struct Killer : Component {
    // A plain pointer is enough because the test takes one Step only; in a second one OnUpdate
    // would pass on a node that is already gone.
    Node* target;
    explicit Killer(Node* t) : target(t) {}
    void OnUpdate(float) override { scene()->Destroy(target); }
  };
  scene.CreateNode("killer")->AddComponent<Killer>(n);
  scene.Step(0.016f);
  EXPECT_FALSE(hn) << "gone after the frame that destroyed it";
  EXPECT_FALSE(hr);
  EXPECT_EQ(j.back(), "n:destroy");
  EXPECT_EQ(scene.Find("n"), nullptr);
}

TEST(Scene, FixedStepsComeFromTheAccumulator) {
  std::vector<std::string> j;  // outlives the scene, whose tear-down still reports
  Scene scene;
  scene.CreateNode("n")->AddComponent<Recorder>(&j, "n");
  scene.Step(0.016f);  // start + update; 0.016 < 0.02 so no fixed step yet
  int fixed = 0;
  auto countFixed = [&] {
    int c = 0;
    for (auto& e : j) c += e == "n:fixed";
    return c;
  };
  float frames[] = {0.005f, 0.05f, 0.001f, 0.03f};
  // Time left over must carry from frame to frame. Starting with 0.016, the frames give 0.021 (one
  // step, 0.001 left), 0.051 (two, 0.011 left), 0.012 (none) and 0.042 (two, 0.002 left). Dropping
  // the remainder each frame would give only three steps.
  for (float f : frames) scene.Step(f);
  fixed = countFixed();
  // 0.016 + 0.005 + 0.05 + 0.001 + 0.03 = 0.102 -> 5 steps of 0.02
  EXPECT_EQ(fixed, 5);
}

TEST(Scene, FindsByPathDepthFirstAmongActiveNodes) {
  Scene scene;
  Node* a = scene.CreateNode("a");
  Node* b = scene.CreateNode("b", a);
  scene.CreateNode("target", b);
  Node* hidden = scene.CreateNode("hidden");
  scene.CreateNode("target", hidden);
  hidden->SetActive(false);
  EXPECT_EQ(scene.Find("a/b/target"), b->FindChild("target"));
  EXPECT_EQ(scene.Find("b/target"), b->FindChild("target"));
  EXPECT_EQ(scene.Find("hidden/target"), nullptr);
  EXPECT_EQ(scene.Find("a/target"), b->FindChild("target")) << "a path may skip nodes in between";
  EXPECT_EQ(scene.Find("b/a/target"), nullptr) << "but keeps their order";
  EXPECT_EQ(a->FindPath("b/target"), b->FindChild("target"));
}

// Placing a node under parents that only move skips the matrices; it must land on the same bits
// as inverting the parent's matrix would, signed zeros included, or replays of a battle drift.
TEST(Scene, PlacingUnderParentsThatOnlyMoveMatchesTheMatrixToTheBit) {
  const float values[] = {0.0f, -0.0f, 1.0f, -2.5f, 0.1f, 1e-7f, -3e5f, 7.25f, 12.6f, -6.1f};
  constexpr size_t kCount = sizeof(values) / sizeof(values[0]);
  // Compares raw bit patterns, because == on floats treats 0.0 and -0.0 as equal and would hide
  // the very difference this test looks for.
  auto bits = [](Vec3 v) {
    uint32_t out[3];
    std::memcpy(out, &v, sizeof out);
    return std::vector<uint32_t>(out, out + 3);
  };
  Scene scene;
  uint32_t pick = 1;
  auto next = [&] {
    // A fixed seed and well-defined unsigned wrap-around give the same picks on every run, so a
    // failing round can be repeated. The upper 16 bits are used because the low bits of such a
    // generator repeat after short cycles.
    pick = pick * 1664525u + 1013904223u;
    return values[(pick >> 16) % kCount];
  };
  // Depth cycles through 1 to 4 and the written rotation comes every third round. As 4 and 3 share
  // no factor, 12 rounds cover every pairing, and 400 rounds repeat them with other values.
  for (int round = 0; round < 400; ++round) {
    Node* parent = nullptr;
    for (int depth = 1 + round % 4; depth > 0; --depth) {
      parent = scene.CreateNode("p", parent);
      // The braces matter: they fix the calls to next() in left-to-right order, which function
      // arguments in parentheses would not.
      parent->SetLocalPosition({next(), next(), next()});
      // A turn by nothing, written with a negative zero, still counts as no turn.
      if (round % 3 == 0) parent->SetLocalRotation(Quat{-0.0f, 0.0f, -0.0f, 1.0f});
    }
    Node* child = scene.CreateNode("c", parent);
    const Vec3 world{next(), next(), next()};
    child->SetPosition(world);
    EXPECT_EQ(bits(child->localPosition()), bits(parent->WorldToLocal().MultiplyPoint(world)))
        << "round " << round << " at " << world.x << " " << world.y << " " << world.z;
  }
}

TEST(Scene, WorldTransformsFollowTheParentChain) {
  Scene scene;
  Node* p = scene.CreateNode("p");
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalEulerAngles({0, 90, 0});
  p->SetLocalScale({2, 2, 2});
  Node* c = scene.CreateNode("c", p);
  c->SetLocalPosition({0, 0, 1});
  // Scale, then turn, then move: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and moves by
  // 10 to x = 12.
  Vec3 w = c->position();
  EXPECT_NEAR(w.x, 12, 1e-4);  // +Z turned 90 degrees about Y points along +X
  EXPECT_NEAR(w.z, 0, 1e-4);
  c->SetPosition({0, 5, 0});
  EXPECT_NEAR(c->position().y, 5, 1e-4);
  // All three angles stay well away from 90 degrees, near which different Euler angles can
  // describe the same rotation and a round trip need not return its input.
  Vec3 e = Quat::Euler({30, 45, 60}).ToEuler();
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 60, 1e-3);
}
