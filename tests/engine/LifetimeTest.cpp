// Objects that go must take every reference to themselves along: listeners bound to an owner,
// components of a tree that left the scene, and the ready order a screen relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Signal.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Counts through a pointer to an int owned by the test, so the number can still be read after the
// component has been destroyed. That int must outlive the component.
struct Counter : Component {
  int* hits;
  explicit Counter(int* h) : hits(h) {}
  void OnUpdate(float) override { ++*hits; }
};

// Several recorders write into one shared journal, which turns the order of hooks across different
// nodes into a single list that can be compared.
struct ReadyRecorder : Component {
  std::vector<std::string>* journal;
  std::string id;
  ReadyRecorder(std::vector<std::string>* j, std::string i) : journal(j), id(std::move(i)) {}
  void OnCreate() override { journal->push_back(id + ":create"); }
  void OnReady() override { journal->push_back(id + ":ready"); }
};

Ray DownAt(float x, float z) { return Ray{{x, 10, z}, {0, -1, 0}}; }

}  // namespace

TEST(Signal, OwnerBoundConnectionsBreakWhenTheOwnerGoesOthersStay) {
  Scene scene;
  Node* a = scene.CreateNode("a");
  int updates = 0;
  auto* owner = a->AddComponent<Counter>(&updates);
  Signal<int> signal;
  std::vector<int> got;
  // The three listeners are bound to a component, to a node and to nothing. The offsets 0, 100 and
  // 1000 show which of them ran and in what order.
  signal.Connect(*owner, [&got](int v) { got.push_back(v); });
  signal.Connect(*a, [&got](int v) { got.push_back(100 + v); });
  signal.Connect([&got](int v) { got.push_back(1000 + v); });
  signal.Emit(1);
  EXPECT_EQ(got, (std::vector<int>{1, 101, 1001}));

  // The next emit comes after a Step, so the test does not depend on whether Destroy acts at the
  // call or within the frame.
  scene.Destroy(owner);
  scene.Step(0.01f);
  signal.Emit(2);
  // Emitting 2 adds 102 and 1002 but no plain 2: losing the component cuts its own listener and
  // leaves the one bound to its node.
  EXPECT_EQ(got, (std::vector<int>{1, 101, 1001, 102, 1002}));
  EXPECT_EQ(signal.size(), 2u);

  scene.Destroy(a);
  scene.Step(0.01f);
  signal.Emit(3);
  EXPECT_EQ(got.back(), 1003);
  EXPECT_EQ(signal.size(), 1u);
}

TEST(Signal, ConnectionsMadeOrCutWhileEmittingWaitOrStop) {
  Signal<> signal;
  std::vector<std::string> got;
  int second = 0;
  // Captures by reference because second is still 0 here. The real id is assigned below, before
  // the first Emit reads it.
  signal.Connect([&] {
    got.push_back("first");
    signal.Disconnect(second);
    signal.Connect([&] { got.push_back("late"); });
  });
  second = signal.Connect([&] { got.push_back("second"); });
  signal.Emit();
  // The second listener is cut before its turn and must not run, and the late one is added too
  // late for this round.
  EXPECT_EQ(got, (std::vector<std::string>{"first"}));
  got.clear();
  signal.Emit();
  // This round disconnects an id that is already gone, which must do no harm. It also connects
  // another late listener, yet one "late" is recorded because the new one waits again.
  EXPECT_EQ(got, (std::vector<std::string>{"first", "late"}));
}

TEST(Lifetime, PressingAButtonWhoseListenerOwnerWasDestroyedRunsNothing) {
  Scene scene;
  Node* screen = scene.CreateNode("screen");
  Node* buttonNode = scene.CreateNode("button");  // outside the screen, so it outlives it
  auto* button = buttonNode->AddComponent<Button>();
  int presses = 0;
  int* counter = &presses;
  auto* owner = screen->AddComponent<Counter>(counter);
  // The lambda holds a raw pointer to its owner, so binding the listener to that same owner is
  // what keeps it from running after the owner is freed.
  button->AddListener(*owner, [owner] { ++*owner->hits; });
  button->Press();
  EXPECT_EQ(presses, 1);
  scene.Destroy(owner);
  scene.Step(0.01f);
  presses = 0;
  button->Press();  // would read the freed component without the owner binding
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(button->ListenerCount(), 0u);
}

TEST(Lifetime, AnimatorListenersOfADestroyedOwnerStopFiring) {
  Scene scene;
  Node* n = scene.CreateNode("unit");
  auto* animator = n->AddComponent<Animator>();
  animator->AddState("hit", 0.1f, true);
  animator->AddEvent("hit", 0.05f, "Hit");
  Node* listenerNode = scene.CreateNode("listener");
  int hits = 0;
  auto* owner = listenerNode->AddComponent<Counter>(&hits);
  int fired = 0;
  // The owner sits on a different node from the animator, so destroying it leaves the animation
  // running and takes away nothing but the listener.
  animator->AddEventListener(*owner, [&fired, owner](const AnimationEvent&) { fired += owner->hits ? 1 : 0; });
  animator->Play("hit");
  for (int i = 0; i < 10; ++i) scene.Step(0.02f);
  EXPECT_GT(fired, 0);
  scene.Destroy(owner);
  scene.Step(0.02f);
  // Taken after the step that follows Destroy, so the comparison covers just the frames in which
  // the owner is certainly gone.
  int before = fired;
  for (int i = 0; i < 10; ++i) scene.Step(0.02f);
  EXPECT_EQ(fired, before);
}

TEST(Lifetime, ASubtreeMovedOutOfTheSceneIsDisabledAndUnregisteredEverywhere) {
  Scene scene;
  Node* holder = scene.CreateNode("holder");
  Node* unit = scene.CreateNode("unit", holder);
  int updates = 0;
  unit->AddComponent<Counter>(&updates);
  auto* box = unit->AddComponent<BoxCollider>();
  box->size = {2, 2, 2};
  unit->AddComponent<NavAgent>();
  unit->AddComponent<ParticleSystem>();
  // One step first shows that the update, the collider and the agent were all registered. Without
  // that, the zeros further down would prove nothing.
  scene.Step(0.02f);
  ASSERT_EQ(updates, 1);
  ASSERT_TRUE(Physics::Raycast(scene, DownAt(0, 0)).has_value());
  EXPECT_EQ(scene.System<NavWorld>().AgentCount(), 1u);

  // Reparent under a node that was never in the scene, then let the detached tree go.
  auto outside = Node::Create("outside");
  // The only child of holder is unit. The checks that follow run before another Step, so leaving
  // the scene has to take effect inside AddChild.
  outside->AddChild(holder->children().front());
  EXPECT_FALSE(unit->ActiveInScene());
  EXPECT_EQ(unit->scene(), nullptr);
  EXPECT_EQ(scene.LiveComponentCount(), 0u);
  outside.reset();

  scene.Step(0.02f);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(Physics::Raycast(scene, DownAt(0, 0)).has_value());
  EXPECT_EQ(scene.System<NavWorld>().AgentCount(), 0u);
}

TEST(Lifetime, ASubtreeThatLeavesAndComesBackWorksAgain) {
  Scene scene;
  Node* unit = scene.CreateNode("unit");
  int updates = 0;
  unit->AddComponent<Counter>(&updates);
  unit->AddComponent<BoxCollider>()->size = {2, 2, 2};
  auto outside = Node::Create("outside");
  // shared_from_this gives an owning pointer, so the node stays alive while it changes parents. It
  // leaves and returns without a Step in between, and a component registered twice would make
  // updates 2 instead of 1.
  outside->AddChild(unit->shared_from_this());
  scene.root().AddChild(unit->shared_from_this());
  scene.Step(0.02f);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(Physics::Raycast(scene, DownAt(0, 0)).has_value());
}

TEST(Lifetime, ChildrenAreReadyBeforeTheirParentOnceAndAfterEveryCreate) {
  std::vector<std::string> j;
  Scene scene;
  // The tree is built outside the scene so that no hook runs until it is attached below. Creates
  // then go from parent to child and readies from child to parent, with the inactive node left
  // out.
  auto root = Node::Create("screen");
  auto* a = root->AddChild(Node::Create("a"));
  auto* a1 = a->AddChild(Node::Create("a1"));
  auto* hidden = root->AddChild(Node::Create("hidden"));
  hidden->SetActive(false);
  root->AddComponent<ReadyRecorder>(&j, "screen");
  a->AddComponent<ReadyRecorder>(&j, "a");
  a1->AddComponent<ReadyRecorder>(&j, "a1");
  hidden->AddComponent<ReadyRecorder>(&j, "hidden");
  scene.root().AddChild(root);
  EXPECT_EQ(
      j, (std::vector<std::string>{"screen:create", "a:create", "a1:create", "a1:ready", "a:ready", "screen:ready"}));
  j.clear();
  // Toggling the root adds nothing to the journal, as its components are already ready. The hidden
  // node becomes active for the first time and gets both hooks now.
  root->SetActive(false);
  root->SetActive(true);
  hidden->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"hidden:create", "hidden:ready"})) << "ready runs once per component";
  j.clear();
  // On a node already active in the scene, both hooks run inside AddComponent, with no Step
  // needed.
  root->AddComponent<ReadyRecorder>(&j, "late");
  EXPECT_EQ(j, (std::vector<std::string>{"late:create", "late:ready"}));
}
