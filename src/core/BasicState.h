#pragma once
// One named state of a StateMachine. The machine owns its states (its state table); a state
// knows its name and its owner, and concrete states keep a typed pointer to their owner.
#include <string>

class StateMachine;

class BasicState {
 public:
  BasicState(std::string name, StateMachine* owner) : self(owner), stateName(std::move(name)) {}
  virtual ~BasicState() = default;
  BasicState(const BasicState&) = delete;
  BasicState& operator=(const BasicState&) = delete;

  // Called when the state becomes current.
  virtual void Enter() = 0;
  // Called when the state stops being current.
  virtual void Exit() = 0;
  // Once per frame update of the owner while current; dt in seconds.
  virtual void Update(float /*dt*/) {}

  void Init() {}
  // Forgets the owner and the name (the name becomes "", not the absent-value marker).
  void Clear() {
    self = nullptr;
    stateName.clear();
  }
  const std::string& StateName() const { return stateName; }
  StateMachine* GetSelf() const { return self; }

 protected:
  StateMachine* self;
  std::string stateName;
};
