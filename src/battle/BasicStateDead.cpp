#include "battle/BasicStateDead.h"

#include "battle/ActorManager.h"
#include "battle/BasicSoldier.h"
#include "config/KeyCodes.h"
#include "config/KeyNames.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"

BasicStateDead::BasicStateDead(const std::string& name, BasicSoldier* soldier)
    : BasicState(name, soldier), bSoldier(soldier) {}

void BasicStateDead::Enter() {
  BasicSoldier& u = *bSoldier;
  if (u.IsEnemyAlive()) u.targetEnemy->RmoveAimer(&u);
  ActorManager::Instance()->RemoveSoldier(&u);
  u.SetSkillBtn(false);
  Game* game = Game::instance;
  if (game) game->RushBattleInfo();
  if (!u.isBlue && u.soldierVo) {
    // The kill's credit (the kill tasks count it) and its gold are stored together: a game
    // stopped mid-battle keeps both or neither.
    UserDBManager* db = UserDBManager::Instance();
    db->RunAction([&] {
      // Credited to the class that struck last; a unit that fell to nothing (hit points
      // configured at 0) credits no killer.
      if (BasicSoldier* killer = u.attacker.get(); killer && killer->soldierVo) {
        db->OnSoldierKill(killer->soldierVo->soldier_type, u.soldierVo->soldier_type);
        db->SaveData();
      }
      if (game) {
        engine::Vec3 screen{};
        if (engine::Camera* cam = u.scene() ? engine::Camera::Main(*u.scene()) : nullptr) {
          engine::Vec3 s = cam->WorldToScreenPoint(u.node()->position());
          screen = {s.x, s.y, 0};
        }
        game->ShowJumpGold(screen, u.soldierVo->add_gold);
      }
    });
  }
  u.PlayeAnimation(AnimationKey::Do_Dead);
  if (!u.isBlue && u.soldierVo && game &&
      (u.soldierVo->type == SoldierType::Boss || u.soldierVo->type == SoldierType::Hero))
    game->OnEnemyHeroDead(&u);
}
