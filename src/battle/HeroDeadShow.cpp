/*
 * Runs the whole banner off the phase of one animation state. OnCreate makes sure the state exists
 * and plays it, OnUpdate turns the phase into scale, opacity and height, and the finish event
 * destroys the node.
 */
#include "battle/HeroDeadShow.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"

void HeroDeadShow::OnCreate() {
  engine::Node* n = node();
  auto* animator = n->GetComponent<engine::Animator>();
  if (!animator) animator = n->AddComponent<engine::Animator>();
  // The event is added only along with the state. A template that brings its own state must also
  // bring the event, or nothing here removes the banner.
  if (!animator->HasState(kShowState)) {
    animator->AddState(kShowState, kShowSeconds, false);
    animator->AddEvent(kShowState, kShowSeconds, kFinishEvent);
  }
  animator->AddEventListener(*this, [this](const engine::AnimationEvent& e) {
    if (e.function == kFinishEvent) OnAniFinish();
  });
  animator->Play(kShowState, true);
}

void HeroDeadShow::InitPos(engine::Node* unit) {
  engine::Scene* s = unit ? unit->scene() : nullptr;
  engine::Camera* cam = s ? engine::Camera::Main(*s) : nullptr;
  // Without a camera placed_ stays false, and OnUpdate leaves the position alone.
  if (!cam) return;
  engine::Vec3 p = cam->WorldToScreenPoint(unit->position());
  base_ = {p.x, p.y, 0};
  placed_ = true;
  node()->SetPosition(base_);
}

void HeroDeadShow::OnUpdate(float /*dt*/) {
  auto* animator = node()->GetComponent<engine::Animator>();
  if (!animator) return;
  const float t = animator->Phase();
  // Pop in past full size over the first fifth, settle, then float up and fade in the last third.
  const float pop = std::min(1.0f, t / 0.2f);
  const float overshoot = 1.0f + 0.25f * std::sin(pop * engine::kPi);
  const float scale = pop < 1.0f ? pop * overshoot : 1.0f;
  node()->SetLocalScale({scale, scale, 1});
  // Zero until phase 0.66, then rising to 1: at phase 0.83 it is 0.5, giving half opacity and a
  // rise of 30.
  const float late = std::clamp((t - 0.66f) / 0.34f, 0.0f, 1.0f);
  if (auto* group = node()->GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f - late;
  if (placed_) node()->SetPosition(base_ + engine::Vec3{0, kRise * late, 0});
}

void HeroDeadShow::OnAniFinish() {
  if (engine::Scene* s = scene()) s->Destroy(node());
}
