/*
 * Carries a shot from launch to impact. InitBullet fixes both ends of the arc and the timing,
 * OnFixedUpdate moves the node along ArcPoint while flying_ holds, and Finish deals the damage.
 * The end point is frozen at launch, whereas the unit to hit is looked up at impact.
 */
#include "battle/Bullet.h"

#include <algorithm>

#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "ui/SoundManager.h"

engine::Vec3 Bullet::ArcPoint(engine::Vec3 from, engine::Vec3 to, float t) {
  // A deeper centre gives a flatter arc: between level ends 10 apart it peaks about 2.07 above
  // them.
  engine::Vec3 centre = (from + to) * 0.5f - engine::Vec3{0, kArcDepth, 0};
  return centre + engine::Slerp(from - centre, to - centre, std::clamp(t, 0.0f, 1.0f));
}

bool Bullet::InitBullet(BasicSoldier* soldier) {
  // Cleared before the early returns, so a reused bullet that is refused here stays still.
  runTime = 0;
  flying_ = false;
  if (!soldier || !soldier->soldierVo) return false;
  GameDateManager* date = GameDateManager::Instance();
  bulletVo = date ? date->GetBulletVo(soldier->soldierVo->bullet) : nullptr;
  if (!bulletVo) return false;
  attack = soldier->soldierVo->attack;
  // A handle, since the shooter may be gone by impact; Finish then deals no damage.
  owner = soldier->handle<BasicSoldier>();
  engine::Node* weapon = soldier->weaponObj.get();
  startPos = weapon ? weapon->position() : soldier->node()->position();
  node()->SetPosition(startPos);
  BasicSoldier* target = soldier->targetEnemy.get();
  targetPos = target ? target->node()->position() : startPos;
  // A nearer target is reached sooner; a unit without reach (or without a live target) takes
  // the kind's whole flight time.
  double d = 1;
  const double reach = soldier->soldierVo->attack_range;
  if (soldier->IsEnemyAlive() && reach > 0)
    d = static_cast<double>(engine::Distance(soldier->node()->position(), target->node()->position())) / reach;
  fly_time = static_cast<float>(d * bulletVo->time);
  flying_ = true;
  node()->SetActive(true);
  return true;
}

void Bullet::OnFixedUpdate(float fixedDt) {
  if (!flying_ || !bulletVo) return;
  runTime += fixedDt;
  const float t = fly_time > 0 ? std::min(1.0f, runTime / fly_time) : 1.0f;
  node()->SetPosition(ArcPoint(startPos, targetPos, t));
  // Impact waits for the kind's time, not fly_time: with time 2 and a target at half the reach,
  // the bullet arrives after 1 and rests there until 2.
  if (bulletVo->time <= runTime) Finish();
}

void Bullet::Finish() {
  flying_ = false;
  Game* game = Game::instance;
  if (game && bulletVo) game->CreatParticle(bulletVo->particle_path, node());
  GameDateManager* date = GameDateManager::Instance();
  auto kind = date && bulletVo ? date->GetBulletVo(bulletVo->id) : nullptr;
  BasicSoldier* shooter = owner.get();
  if (kind && shooter) {
    const engine::Vec3 at = node()->position();
    if (kind->type == BulletType::SingleAttack) {
      // The shooter's target at this moment, which may differ from the one aimed at.
      BasicSoldier* target = shooter->targetEnemy.get();
      if (target && static_cast<double>(engine::Distance(at, target->node()->position())) <= kind->range)
        target->BeAttacked(shooter, false);
    } else if (kind->type == BulletType::RangeAttack) {
      // A local copy, so the walk holds whatever BeAttacked does to the manager's lists.
      std::vector<BasicSoldier*> enemies = ActorManager::Instance()->GetEnemyAcList(shooter);
      for (auto it = enemies.rbegin(); it != enemies.rend(); ++it)
        if (static_cast<double>(engine::Distance(at, (*it)->node()->position())) <= kind->range)
          (*it)->BeAttacked(shooter, false);
    }
  }
  if (bulletVo && !GameUtils::IsEmpty(bulletVo->sound))
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(bulletVo->sound);
  ActorManager::Instance()->AddBullet(this);
  node()->SetActive(false);
}
