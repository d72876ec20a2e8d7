/*
 * Turns a button press into an action that is delayed until the press animation ends. Wire
 * connects the engine button to Click and the animator's finish event to FinishAni. Click takes
 * the global lock, OnUpdate squashes the node meanwhile, and FinishAni runs the action and frees
 * the lock; OnDisable frees it when the press is cut short.
 */
#include "ui/BtnClick.h"

#include <cmath>

#include "config/DEFINE.h"
#include "engine/scene/Node.h"

void BtnClick::OnCreate() { Wire(); }

void BtnClick::Wire() {
  // Both OnCreate and Click come here; a second pass would register the listeners twice, and one
  // press would run the action twice.
  if (wired_) return;
  wired_ = true;
  engine::Node* n = node();
  if (auto* img = n->GetComponent<engine::Image>()) image = img->handle<engine::Image>();
  auto* animator = n->GetComponent<engine::Animator>();
  if (!animator) animator = n->AddComponent<engine::Animator>();
  // A press state that the node already has is left alone, so it must raise kFinishEvent itself or
  // the lock is not released at its end.
  if (!animator->HasState(kPressState)) {
    animator->AddState(kPressState, kPressSeconds, false);
    animator->AddEvent(kPressState, kPressSeconds, kFinishEvent);
  }
  ani = animator->handle<engine::Animator>();
  animator->AddEventListener(*this, [this](const engine::AnimationEvent& e) {
    if (e.function == kFinishEvent) FinishAni();
  });
  if (auto* button = n->GetComponent<engine::Button>()) button->AddListener(*this, [this] { Click(); });
}

void BtnClick::AddListener(EventMgrNull callback) { AddListener(engine::ListenerOwner{}, std::move(callback)); }

void BtnClick::AddListener(const engine::ListenerOwner& owner, EventMgrNull callback) {
  myEvent = std::move(callback);
  // Replaced along with the action, so a new action does not stop with the previous one's owner.
  actionOwner_ = owner;
}

void BtnClick::Click() {
  if (DEFINE::BTN_CLICK) return;
  Wire();
  DEFINE::BTN_CLICK = true;
  pressing_ = true;
  // Read at each press, so a scale set since the last one is what the squash returns to.
  restScale_ = node()->localScale();
  if (auto* a = ani.get()) a->Play(kPressState, true);
}

void BtnClick::FinishAni() {
  if (pressing_) {
    // Cleared before the action runs: if the action hides this button, OnDisable returns early and
    // the lock is held until the action is done.
    pressing_ = false;
    node()->SetLocalScale(restScale_);
  }
  if (myEvent && (!actionOwner_.bound() || actionOwner_.Alive())) myEvent();
  // The lock goes even without an action, so a bare button never freezes the interface.
  DEFINE::BTN_CLICK = false;
}

void BtnClick::OnUpdate(float /*dt*/) {
  if (!pressing_) return;
  auto* a = ani.get();
  if (!a) return;
  // A quick squash and back: the press a player can see.
  constexpr float kPi = 3.14159265f;
  // The scale factor is 1 at phase 0, 0.88 at phase 0.5 and 1 again at phase 1.
  float squash = 1.0f - 0.12f * std::sin(kPi * a->Phase());
  node()->SetLocalScale(restScale_ * squash);
}

void BtnClick::OnDisable() {
  // Hidden mid-press (its screen closed): the animation will never end, so give the lock back.
  if (!pressing_) return;
  // Only the button that took the lock gets this far, so hiding another one cannot release it. The
  // pending action is dropped.
  pressing_ = false;
  node()->SetLocalScale(restScale_);
  DEFINE::BTN_CLICK = false;
}

void CardBtnClick::OnCreate() {
  if (!btn) {
    if (engine::Node* n = btnNode.get())
      if (auto* b = n->GetComponent<BtnClick>()) btn = b->handle<BtnClick>();
  }
  if (auto* animator = node()->GetComponent<engine::Animator>()) {
    animator->AddEventListener(*this, [this](const engine::AnimationEvent& e) {
      if (e.function == BtnClick::kFinishEvent) FinishAni();
    });
  }
}

void CardBtnClick::FinishAni() {
  if (BtnClick* b = btn.get()) b->FinishAni();
}
