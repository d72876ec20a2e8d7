#pragma once
// Poses a unit's figure from what its animation player is playing: legs, wheels and arms swing
// while it runs, the weapon arm winds up and strikes in "attack", the figure spins or raises
// its arms in "skill", tips over and sinks in "die", and flashes white when hit. Works on the
// part names the unit models use (legL, armR, wheelFL, ...); parts a model lacks are skipped.
// Added beside BasicSoldier on the unit's node; owned by it.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class MeshRenderer;
class Node;
}  // namespace engine

class SoldierMotion final : public engine::Component {
 public:
  static constexpr float kFlashSeconds = 0.14f;

  // A hit: the figure flashes for kFlashSeconds.
  void Flash();
  bool IsFlashing() const { return flashLeft_ > 0; }

  std::string TypeName() const override { return "SoldierMotion"; }

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  enum class Role { Rig, LegA, LegB, ArmWeapon, ArmOff, Wheel, Thrower };
  enum class Clip { Other, Run, Attack, Skill, Die };
  struct Part {
    engine::Handle<engine::Node> node;
    Role role = Role::Rig;
    engine::Vec3 restPos{};
    engine::Quat restRot{};
    float angle = 0;      // the limb angle posed last
    bool turned = false;  // posed last with the whole figure turned
  };
  struct Tint {
    engine::Handle<engine::MeshRenderer> mesh;
    engine::Color rest;
  };
  void Collect();
  void Pose(Clip clip, float phase);

  engine::Handle<engine::Animator> animator_;
  std::vector<Part> parts_;
  std::vector<Tint> tints_;
  bool ranged_ = false;
  float flashLeft_ = 0;
  std::string lastClip_;
  Clip lastKind_ = Clip::Other;
  float lastPhase_ = -1;
};
