#pragma once
// A scene component driven by named states (the Game controller and every battle unit). It owns
// its state table and ticks the current state once per frame. SetState only queues: the switch
// (old state's Exit, new state's Enter) happens at the start of the next frame update, followed
// in that frame by the new state's first Update.
#include <map>
#include <memory>
#include <string>

#include "core/BasicState.h"
#include "engine/scene/Component.h"

class StateMachine : public engine::Component {
 public:
  StateMachine();

  // Adds the state under its name; a name already in the table is ignored.
  void RegisterState(std::shared_ptr<BasicState> state);
  // Queues the named state (see the queueing rule in the source).
  void SetState(const std::string& name);
  bool IsState(const std::string& name) const;
  BasicState* GetState(const std::string& name) const;
  BasicState* GetCurrentState() const { return currentState.get(); }
  std::string GetCurrentStateName() const;
  BasicState* GetLastState() const { return lastState.get(); }
  std::string GetLastStateName() const;
  BasicState* GetNextState() const { return nextState.get(); }
  std::string GetNextStateName() const;
  void Pause() { isPause = true; }
  void Resume() { isPause = false; }
  bool IsPause() const { return isPause; }
  const std::string& GetSMID() const { return smId; }
  void OnInit() {}

  std::string TypeName() const override { return "StateMachine"; }

 protected:
  // The subclass creates and registers its states here; runs once, when the component is created.
  virtual void OnRegister() = 0;
  // Runs at the end of every unpaused frame update, after the current state's Update.
  virtual void DoUpdate() {}

  // Subclasses overriding these hooks call the base version first.
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

  using StateTable = std::map<std::string, std::shared_ptr<BasicState>>;

  bool isPause = false;
  std::string smId;
  std::unique_ptr<StateTable> stateTable;  // null before creation and after destruction
  std::shared_ptr<BasicState> currentState;
  std::shared_ptr<BasicState> nextState;
  std::shared_ptr<BasicState> lastState;
};
