#include "core/StateMachine.h"

#include "config/DEFINE.h"
#include "core/GameUtils.h"

namespace {
std::string NameOr(const std::shared_ptr<BasicState>& state) {
  return state ? state->StateName() : DEFINE::STRING_EMPTY;
}
}  // namespace

StateMachine::StateMachine() : smId(DEFINE::STRING_EMPTY) {}

void StateMachine::OnCreate() {
  stateTable = std::make_unique<StateTable>();
  currentState.reset();
  nextState.reset();
  lastState.reset();
  isPause = false;
  smId = GameUtils::GuidTo16String();
  OnRegister();
}

void StateMachine::OnDestroy() {
  stateTable.reset();
  if (currentState) currentState->Clear();
  currentState.reset();
  nextState.reset();
  lastState.reset();
  isPause = false;
  smId = DEFINE::STRING_EMPTY;
}

void StateMachine::RegisterState(std::shared_ptr<BasicState> state) {
  if (!stateTable || !state) return;
  stateTable->emplace(state->StateName(), std::move(state));  // keeps the first of a name
}

void StateMachine::SetState(const std::string& name) {
  // Ignored when destroyed, when already current, when already queued, or when unknown; the
  // last valid request before the next frame update wins.
  if (!stateTable) return;
  if (currentState && currentState->StateName() == name) return;
  if (NameOr(nextState) == name) return;
  auto it = stateTable->find(name);
  if (it == stateTable->end()) return;
  nextState = it->second;
}

bool StateMachine::IsState(const std::string& name) const { return currentState && currentState->StateName() == name; }

BasicState* StateMachine::GetState(const std::string& name) const {
  if (!stateTable) return nullptr;
  auto it = stateTable->find(name);
  return it == stateTable->end() ? nullptr : it->second.get();
}

std::string StateMachine::GetCurrentStateName() const { return NameOr(currentState); }
std::string StateMachine::GetLastStateName() const { return NameOr(lastState); }
std::string StateMachine::GetNextStateName() const { return NameOr(nextState); }

void StateMachine::OnUpdate(float dt) {
  if (isPause) return;
  if (nextState) {
    if (currentState) {
      lastState = currentState;
      currentState->Exit();
    }
    // Read the queue again: an Exit() that queued another state redirects the switch there.
    if (nextState) {
      currentState = nextState;
      // Hold the state while it runs, in case Enter() destroys the machine's table.
      std::shared_ptr<BasicState> entering = currentState;
      entering->Enter();
      // An Enter() that queued a different state leaves it queued for the next frame.
      if (nextState && currentState && nextState->StateName() == currentState->StateName()) nextState.reset();
    }
  }
  if (currentState) {
    std::shared_ptr<BasicState> ticking = currentState;
    ticking->Update(dt);
  }
  DoUpdate();
}
