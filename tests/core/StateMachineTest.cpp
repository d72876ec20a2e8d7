/*
 * Steps StateMachine through scene frames and compares the order of its hooks with a journal. The
 * states and the machine write to one journal owned by the fixture, so calls on different objects
 * appear in a single sequence. SetState only queues a request; the next tick exits the old state,
 * enters the new one and updates it, and DoUpdate comes last. The tests vary when the request is
 * made: before a frame, inside Enter or Exit, while paused, or outside the machine's lifetime.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/StateMachine.h"
#include "engine/scene/Scene.h"

namespace {

using Journal = std::vector<std::string>;

// A state that records its hooks and can run an extra action in each of them.
class ScriptedState : public BasicState {
 public:
  // The journal is borrowed, not owned, so it must outlive every hook call.
  ScriptedState(std::string name, StateMachine* owner, Journal* journal)
      : BasicState(std::move(name), owner), journal_(journal) {}
  void Enter() override {
    // Recorded before the scripted action runs, here and in the other hooks, so whatever the
    // action causes is journaled after it.
    journal_->push_back(stateName + ".enter");
    if (onEnter) onEnter();
  }
  void Exit() override {
    journal_->push_back(stateName + ".exit");
    if (onExit) onExit();
  }
  void Update(float) override {
    journal_->push_back(stateName + ".update");
    if (onUpdate) onUpdate();
  }
  std::function<void()> onEnter, onExit, onUpdate;

 private:
  Journal* journal_;
};

class TestMachine : public StateMachine {
 public:
  explicit TestMachine(Journal* journal) : journal_(journal) {}
  // Null until OnRegister runs. Tests that script machine->a rely on this having happened by the
  // time AddComponent returns for a node in a scene.
  std::shared_ptr<ScriptedState> a, b, c;
  int doUpdates = 0;
  using StateMachine::OnUpdate;  // lets a test tick the machine by hand

 protected:
  void OnRegister() override {
    a = std::make_shared<ScriptedState>("A", this, journal_);
    b = std::make_shared<ScriptedState>("B", this, journal_);
    c = std::make_shared<ScriptedState>("C", this, journal_);
    RegisterState(a);
    RegisterState(b);
    RegisterState(c);
    // A second state under a taken name is ignored.
    RegisterState(std::make_shared<ScriptedState>("A", this, journal_));
  }
  void DoUpdate() override {
    ++doUpdates;
    journal_->push_back("do");
  }

 private:
  Journal* journal_;
};

class StateMachineTest : public ::testing::Test {
 protected:
  // Done in the constructor body, when scene and journal already exist; the node owns the machine
  // and the fixture keeps a plain pointer.
  StateMachineTest() { machine = scene.CreateNode("unit")->AddComponent<TestMachine>(&journal); }
  // One frame; returns what happened in it.
  Journal Frame() {
    // Drops entries from earlier frames, so the returned copy covers this one alone.
    journal.clear();
    scene.Step(0.02f);
    return journal;
  }

  engine::Scene scene;
  Journal journal;
  TestMachine* machine;
};

}  // namespace

TEST_F(StateMachineTest, NothingIsCurrentUntilTheFrameAfterTheFirstRequest) {
  // DoUpdate runs even when there is no current state.
  EXPECT_EQ(Frame(), Journal{"do"});
  EXPECT_EQ(machine->GetCurrentStateName(), "empty");
  machine->SetState("A");
  EXPECT_EQ(machine->GetCurrentStateName(), "empty") << "SetState only queues";
  EXPECT_EQ(machine->GetNextStateName(), "A");
  EXPECT_EQ(Frame(), (Journal{"A.enter", "A.update", "do"}));
  EXPECT_TRUE(machine->IsState("A"));
  EXPECT_EQ(machine->GetNextStateName(), "empty");
  EXPECT_EQ(Frame(), (Journal{"A.update", "do"}));
}

TEST_F(StateMachineTest, LastRequestBeforeTheFrameWins) {
  machine->SetState("A");
  // There is room for one request, so B replaces A and A is never entered.
  machine->SetState("B");
  EXPECT_EQ(Frame(), (Journal{"B.enter", "B.update", "do"}));
}

TEST_F(StateMachineTest, AskingForTheCurrentStateKeepsAnotherQueued) {
  machine->SetState("A");
  Frame();
  machine->SetState("B");
  // A is already current, so this request is ignored and does not replace B.
  machine->SetState("A");
  EXPECT_EQ(machine->GetNextStateName(), "B");
  EXPECT_EQ(Frame(), (Journal{"A.exit", "B.enter", "B.update", "do"}));
}

TEST_F(StateMachineTest, EnterThatRequestsAnotherStateTicksOnceThenSwitches) {
  machine->a->onEnter = [this] { machine->SetState("C"); };
  machine->SetState("A");
  // The switch to A is already under way when Enter asks for C, so A still gets its update and C
  // waits for the next frame.
  EXPECT_EQ(Frame(), (Journal{"A.enter", "A.update", "do"}));
  EXPECT_EQ(machine->GetNextStateName(), "C");
  EXPECT_EQ(Frame(), (Journal{"A.exit", "C.enter", "C.update", "do"}));
  EXPECT_EQ(machine->GetLastStateName(), "A");
}

TEST_F(StateMachineTest, ExitThatRequestsAnotherStateRedirectsTheSwitch) {
  machine->SetState("A");
  Frame();
  // Set after A's first frame, so it fires during the switch to B. The target is settled only
  // after Exit has run, which lets C take B's place.
  machine->a->onExit = [this] { machine->SetState("C"); };
  machine->SetState("B");
  EXPECT_EQ(Frame(), (Journal{"A.exit", "C.enter", "C.update", "do"})) << "B is never entered";
  EXPECT_EQ(machine->GetNextStateName(), "empty");
}

TEST_F(StateMachineTest, PauseHoldsEverythingUntilResume) {
  machine->SetState("A");
  Frame();
  machine->Pause();
  // A pause stops ticks but not requests: B stays queued and is entered in the first frame after
  // Resume.
  machine->SetState("B");
  EXPECT_EQ(Frame(), Journal{}) << "no tick and no DoUpdate while paused";
  EXPECT_TRUE(machine->IsState("A"));
  machine->Resume();
  EXPECT_EQ(Frame(), (Journal{"A.exit", "B.enter", "B.update", "do"}));
}

TEST_F(StateMachineTest, LastStateNamesThePreviousOneFromTheSecondSwitchOn) {
  EXPECT_EQ(machine->GetLastStateName(), "empty");
  machine->SetState("A");
  Frame();
  // Entering A from nothing leaves no previous state to name; the switch from A to B supplies the
  // first one.
  EXPECT_EQ(machine->GetLastStateName(), "empty");
  machine->SetState("B");
  Frame();
  EXPECT_EQ(machine->GetLastStateName(), "A");
  EXPECT_EQ(machine->GetLastState(), machine->a.get());
}

TEST_F(StateMachineTest, UnknownNamesAndDuplicatesChangeNothing) {
  machine->SetState("A");
  Frame();
  machine->SetState("Nope");
  EXPECT_EQ(machine->GetNextStateName(), "empty");
  EXPECT_EQ(Frame(), (Journal{"A.update", "do"}));
  // OnRegister offered a second state named A, and the lookup must still give the first.
  EXPECT_EQ(machine->GetState("A"), machine->a.get()) << "the first state of a name stays registered";
  EXPECT_EQ(machine->GetState("Nope"), nullptr);
}

TEST_F(StateMachineTest, IdIsGivenAtCreationAndDestructionClearsTheMachine) {
  const std::string id = machine->GetSMID();
  EXPECT_NE(id, "empty");
  // npos means no character falls outside the set, so the id is made of lower-case hex digits
  // only.
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_NE(scene.CreateNode("other")->AddComponent<TestMachine>(&journal)->GetSMID(), id);

  machine->SetState("A");
  Frame();
  // These handles keep the states alive by themselves, so they can be examined after the node is
  // gone.
  std::shared_ptr<ScriptedState> a = machine->a;
  std::shared_ptr<ScriptedState> b = machine->b;
  std::shared_ptr<engine::Component> keep = machine->shared_from_this();  // outlive the node
  scene.DestroyImmediate(machine->node());
  EXPECT_EQ(a->StateName(), "") << "the current state is cleared";
  EXPECT_EQ(a->GetSelf(), nullptr);
  EXPECT_EQ(b->StateName(), "B") << "the other states are left alone";
  EXPECT_EQ(machine->GetSMID(), "empty");
  // B still exists as an object, but the destroyed machine no longer accepts it as a request.
  machine->SetState("B");
  EXPECT_EQ(machine->GetNextStateName(), "empty");
}

TEST(StateMachineBeforeCreation, IdIsTheMarkerAndRequestsAreIgnored) {
  Journal journal;
  auto node = engine::Node::Create("detached");  // never in a scene, so never created
  auto* m = node->AddComponent<TestMachine>(&journal);
  EXPECT_EQ(m->GetSMID(), "empty");
  m->SetState("A");
  // No scene steps a detached node, so the tick is made by hand. OnRegister has not run either, so
  // A is an unknown name here.
  m->OnUpdate(0.02f);
  EXPECT_EQ(m->GetCurrentStateName(), "empty");
}
