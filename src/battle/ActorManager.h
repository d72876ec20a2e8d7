#pragma once
// The registry of the units that exist in the scene, per side (blue: the player's, red: the
// enemy's), and the spent bullets per bullet kind. Units register when their initialisation
// ends and leave when they start dying or are destroyed; a bullet is handed back here when it
// has hit and taken out again for the next shot of its kind. A plain singleton; it never owns a
// unit or a bullet.
//
// The unit lists hold plain pointers: a unit takes itself out in its destruction hook, so an
// entry never outlives its unit, and the battle walks these lists many times a frame.
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/Handle.h"

class BasicSoldier;
class Bullet;

class ActorManager : public Singleton<ActorManager> {
 public:
  std::map<std::string, std::vector<engine::Handle<Bullet>>> bulletPool;
  std::vector<BasicSoldier*> playerList;
  std::vector<BasicSoldier*> enemyList;

  std::vector<BasicSoldier*>& GetList(bool isPlayer) { return isPlayer ? playerList : enemyList; }
  // Appends the unit to its side; a unit that was never created in a scene is refused (it
  // would never get the destruction hook that takes it out again).
  void AddSoldier(BasicSoldier* soldier);
  // Removes the first entry of the unit from its side; a unit that is not listed is ignored.
  void RemoveSoldier(BasicSoldier* soldier);
  const std::vector<BasicSoldier*>& GetEnemyList(const BasicSoldier* soldier) const;
  // A fresh list of the other side's units with hit points above 0, in registration order.
  std::vector<BasicSoldier*> GetEnemyAcList(const BasicSoldier* soldier) const;
  int GetAliveNum(bool isBlue) const;
  void SetAllSoldierState(const std::string& state);

  // Spent bullets, by kind id.
  void AddBullet(Bullet* bt);
  // Logs "RemoveBullet  empty---key:<kind>" when the kind has no list.
  void RemoveBullet(Bullet* bt);
  // The kind's list, or nullptr.
  std::vector<engine::Handle<Bullet>>* GetBulletList(const std::string& bulletId);
  // Takes a spent bullet of the kind out of the pool for the next shot (nullptr: none left).
  Bullet* TakeBullet(const std::string& bulletId);

  // Forgets every unit and every spent bullet (their objects are the scene's).
  void Clear();
  // Moves every unit under its side's battle container, keeping world positions.
  void OnGameStart();
  void PauseAll();
  void ResumAll();

 private:
  friend class Singleton<ActorManager>;
  ActorManager() = default;
};
