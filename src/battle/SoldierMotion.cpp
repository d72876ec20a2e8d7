#include "battle/SoldierMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kTau = 2 * engine::kPi;

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// Negative angles raise a hanging limb forward (towards +Z), positive ones swing it back.
engine::Quat AboutX(float degrees) { return engine::Quat::AngleAxis(-degrees, engine::Vec3::Right()); }

}  // namespace

void SoldierMotion::OnStart() { Collect(); }

void SoldierMotion::Collect() {
  parts_.clear();
  tints_.clear();
  engine::Node* root = node();
  if (auto* a = root->GetComponentInChildren<engine::Animator>(true)) animator_ = a->handle<engine::Animator>();
  ranged_ = root->FindDeep("attackPos") != nullptr;
  for (const auto& child : root->children()) {
    const std::string& name = child->name();
    // The shadow, the quality ring and the effects stay on the ground, unposed.
    if (IsOneOf(name, {"shadow", "quality", "runDust"})) continue;
    if (child->GetComponent<engine::ParticleSystem>()) continue;
    Part p;
    p.node = child->handle();
    p.restPos = child->localPosition();
    p.restRot = child->localRotation();
    if (IsOneOf(name, {"legL", "legFL", "legBR"}))
      p.role = Role::LegA;
    else if (IsOneOf(name, {"legR", "legFR", "legBL"}))
      p.role = Role::LegB;
    else if (name == "armR")
      p.role = Role::ArmWeapon;
    else if (name == "armL")
      p.role = Role::ArmOff;
    else if (name.rfind("wheel", 0) == 0)
      p.role = Role::Wheel;
    else if (name == "arm")
      p.role = Role::Thrower;
    parts_.push_back(p);
    std::vector<engine::MeshRenderer*> meshes;
    child->GetComponentsInChildren<engine::MeshRenderer>(meshes, true);
    for (auto* m : meshes) tints_.push_back({m->handle<engine::MeshRenderer>(), m->material.color});
  }
}

void SoldierMotion::Flash() {
  if (flashLeft_ <= 0)
    for (Tint& t : tints_)
      if (auto* m = t.mesh.get()) t.rest = m->material.color;  // the colour it has now (a tint may apply)
  flashLeft_ = kFlashSeconds;
}

void SoldierMotion::OnUpdate(float dt) {
  if (flashLeft_ > 0) {
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    const float k = 0.75f * flashLeft_ / kFlashSeconds;
    for (const Tint& t : tints_)
      if (auto* m = t.mesh.get()) {
        const engine::Color c = t.rest;
        m->material.color = {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
      }
  }
  engine::Animator* a = animator_.get();
  if (!a || parts_.empty()) return;
  const std::string& clip = a->currentState();
  const float phase = a->Phase();
  if (clip != lastClip_) {
    lastClip_ = clip;
    lastKind_ = clip == "run"      ? Clip::Run
                : clip == "attack" ? Clip::Attack
                : clip == "skill"  ? Clip::Skill
                : clip == "die"    ? Clip::Die
                                   : Clip::Other;
  } else if (phase == lastPhase_) {
    return;  // a held last frame (a finished attack or death) needs no new pose
  }
  lastPhase_ = phase;
  Pose(lastKind_, phase);
}

void SoldierMotion::Pose(Clip clip, float phase) {
  // The whole figure turns (rig) about the model's origin; limbs swing about their joints on
  // top of that.
  engine::Quat rig{};
  engine::Vec3 shift{};
  float legSwing = 0, weaponArm = 0, offArm = 0, wheel = 0, thrower = 0;
  const float wave = std::sin(phase * kTau);
  if (clip == Clip::Run) {
    legSwing = 35 * wave;
    weaponArm = -25 * wave;
    offArm = 25 * wave;
    shift.y = 0.05f * std::fabs(wave);
    wheel = phase * 360;
  } else if (clip == Clip::Attack) {
    if (ranged_) {
      // Draw and loose: the bow arm points at the target, the other pulls back and lets go.
      offArm = -85;
      weaponArm = phase < 0.6f ? -85 + 60 * (phase / 0.6f) : -25 - 60 * EaseOut((phase - 0.6f) / 0.4f);
      thrower = phase < 0.55f ? 40 * (phase / 0.55f) : 40 - 130 * EaseOut((phase - 0.55f) / 0.45f);
    } else {
      // Wind up over the head, strike down in front, recover.
      if (phase < 0.45f)
        weaponArm = -160 * EaseOut(phase / 0.45f);
      else if (phase < 0.7f)
        weaponArm = -160 + 130 * ((phase - 0.45f) / 0.25f);
      else
        weaponArm = -30 + 30 * ((phase - 0.7f) / 0.3f);
      const float lunge = phase < 0.45f ? 0 : std::sin(std::min(1.0f, (phase - 0.45f) / 0.55f) * engine::kPi);
      shift.z = 0.14f * lunge;
      offArm = -20 * lunge;
    }
  } else if (clip == Clip::Skill) {
    // A spin for looping skills, a hop with both arms raised for the others.
    rig = engine::Quat::AngleAxis(phase * 360, engine::Vec3::Up());
    weaponArm = -150;
    offArm = -150;
    shift.y = 0.2f * std::sin(phase * engine::kPi);
  } else if (clip == Clip::Die) {
    const float fall = EaseOut(std::min(1.0f, phase / 0.7f));
    rig = AboutX(-90 * fall);
    shift.y = -0.12f * phase;
    weaponArm = -60 * fall;
    offArm = -60 * fall;
  } else {  // idle and anything else: breathing
    shift.y = 0.012f * wave;
  }
  const bool turned = !(rig == engine::Quat{});
  // Hundreds of figures are posed every frame: a part whose angle and turn are what they were
  // keeps its rotation, and only the parts that turn pay for quaternions.
  for (Part& p : parts_) {
    engine::Node* n = p.node.get();
    if (!n) continue;
    float angle = 0;
    switch (p.role) {
      case Role::LegA:
        angle = legSwing;
        break;
      case Role::LegB:
        angle = -legSwing;
        break;
      case Role::ArmWeapon:
        angle = weaponArm;
        break;
      case Role::ArmOff:
        angle = offArm;
        break;
      case Role::Wheel:
        angle = wheel;
        break;
      case Role::Thrower:
        angle = thrower;
        break;
      case Role::Rig:
        break;
    }
    n->SetLocalPosition(turned ? shift + rig * p.restPos : shift + p.restPos);
    if (!turned && !p.turned && angle == p.angle) continue;
    p.angle = angle;
    p.turned = turned;
    engine::Quat rot = angle == 0 ? p.restRot : p.restRot * AboutX(angle);
    n->SetLocalRotation(turned ? rig * rot : rot);
  }
}
