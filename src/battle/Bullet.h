#pragma once
// One shot of a ranged unit: flies on the fixed step along an upward arc from the unit's
// "attackPos" to where its target stood at release, then hits one target or everyone near the
// impact, plays its impact effect and sound, and waits hidden under Game.bulletParent for the
// next shot of its kind (ActorManager's bullet pool). A component on the bullet's own object.
#include <memory>
#include <string>

#include "config/ConfigVo.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class BasicSoldier;

class Bullet final : public engine::Component {
 public:
  // The arc's centre lies this far below the middle of the chord.
  static constexpr float kArcDepth = 5.0f;

  std::shared_ptr<const BulletVo> bulletVo;
  std::string bulletName;
  double attack = 0;
  engine::Handle<BasicSoldier> owner;
  engine::Vec3 targetPos{};
  engine::Vec3 startPos{};
  float runTime = 0;
  float fly_time = 0;

  // Sets the bullet up for a flight from `soldier` to its target and shows it. False (and the
  // bullet stays hidden) when the unit has no bullet kind the configuration knows.
  bool InitBullet(BasicSoldier* soldier);
  // Resolves the hit, plays impact effect and sound, records the bullet as spent and hides it.
  void Finish();
  // Where the arc puts the bullet at flight fraction t (0..1).
  static engine::Vec3 ArcPoint(engine::Vec3 from, engine::Vec3 to, float t);

  std::string TypeName() const override { return "Bullet"; }

 protected:
  void OnFixedUpdate(float fixedDt) override;

 private:
  bool flying_ = false;
};
