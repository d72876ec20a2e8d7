#pragma once
// The animated button every screen uses. A press plays a short squash animation and the
// button's action runs when that animation ends; one global lock (DEFINE::BTN_CLICK) lets only
// one button at a time get that far. Lives on the node of an engine Button; owned by that node.
#include <string>

#include "core/EventMgr.h"
#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Signal.h"
#include "engine/ui/Widgets.h"

class BtnClick : public engine::Component {
 public:
  // Press animation state and the event its end raises.
  inline static const std::string kPressState = "press";
  inline static const std::string kFinishEvent = "FinishAni";
  static constexpr float kPressSeconds = 0.15f;

  engine::Handle<engine::Animator> ani;  // the press animation (made when the node has none)
  engine::Handle<engine::Image> image;   // the button's own picture
  EventMgrNull myEvent;                  // the action

  // Sets the action, replacing any earlier one. Bound to an owner, the action stops once the
  // owner is destroyed (so it may capture the owner).
  void AddListener(EventMgrNull callback);
  void AddListener(const engine::ListenerOwner& owner, EventMgrNull callback);
  // The engine button's press: ignored while any button holds the lock, else locks and animates.
  void Click();
  // End of the press animation: runs the action, then releases the lock.
  void FinishAni();
  // True between a press this button admitted and the end of its animation.
  bool IsPressing() const { return pressing_; }

  std::string TypeName() const override { return "BtnClick"; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  void Wire();
  bool wired_ = false;
  engine::ListenerOwner actionOwner_;
  bool pressing_ = false;
  engine::Vec3 restScale_{1, 1, 1};
};

// Forwards the end of a press animation that plays on another node to its BtnClick.
class CardBtnClick : public engine::Component {
 public:
  engine::Handle<BtnClick> btn;
  engine::Handle<engine::Node> btnNode;  // set by the template; btn is taken from it
  void FinishAni();
  std::string TypeName() const override { return "CardBtnClick"; }

 protected:
  void OnCreate() override;
};
