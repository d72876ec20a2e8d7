#pragma once
// The registry of the units that exist in the scene, per side (blue: the player's, red: the
// enemy's). Units register when their initialisation ends and leave when they start dying or
// are destroyed. A plain singleton; it holds weak handles only and never owns a unit.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/scene/Handle.h"

class BasicSoldier;

class ActorManager : public Singleton<ActorManager> {
 public:
  std::vector<engine::Handle<BasicSoldier>> playerList;
  std::vector<engine::Handle<BasicSoldier>> enemyList;

  std::vector<engine::Handle<BasicSoldier>>& GetList(bool isPlayer) { return isPlayer ? playerList : enemyList; }
  void AddSoldier(BasicSoldier* soldier);
  // Removes the first entry of the unit from its side; a unit that is not listed is ignored.
  void RemoveSoldier(BasicSoldier* soldier);
  std::vector<engine::Handle<BasicSoldier>>& GetEnemyList(const BasicSoldier* soldier);
  // A fresh list of the other side's units with hit points above 0, in registration order.
  std::vector<BasicSoldier*> GetEnemyAcList(const BasicSoldier* soldier) const;
  int GetAliveNum(bool isBlue) const;
  void SetAllSoldierState(const std::string& state);
  void Clear();
  // Moves every unit under its side's battle container, keeping world positions.
  void OnGameStart();
  void PauseAll();
  void ResumAll();

 private:
  friend class Singleton<ActorManager>;
  ActorManager() = default;
};
