#include "battle/ActorManager.h"

#include <algorithm>

#include "battle/BasicSoldier.h"
#include "game/Game.h"

namespace {

using List = std::vector<engine::Handle<BasicSoldier>>;

void RemoveFirst(List& list, const BasicSoldier* soldier) {
  auto it = std::find_if(list.begin(), list.end(), [soldier](const engine::Handle<BasicSoldier>& h) {
    // A destroyed unit's handle no longer answers, so compare what it points at.
    return h.weak().lock().get() == soldier;
  });
  if (it != list.end()) list.erase(it);
}

void Reparent(const List& list, engine::Node* container) {
  if (!container) return;
  for (const auto& h : list)
    if (BasicSoldier* s = h.get()) s->node()->SetParent(container, true);
}

}  // namespace

void ActorManager::AddSoldier(BasicSoldier* soldier) {
  if (!soldier) return;
  GetList(soldier->isBlue).push_back(soldier->handle<BasicSoldier>());
}

void ActorManager::RemoveSoldier(BasicSoldier* soldier) {
  if (!soldier) return;
  RemoveFirst(GetList(soldier->isBlue), soldier);
}

std::vector<engine::Handle<BasicSoldier>>& ActorManager::GetEnemyList(const BasicSoldier* soldier) {
  return soldier && soldier->isBlue ? enemyList : playerList;
}

std::vector<BasicSoldier*> ActorManager::GetEnemyAcList(const BasicSoldier* soldier) const {
  const List& other = soldier && soldier->isBlue ? enemyList : playerList;
  std::vector<BasicSoldier*> alive;
  for (const auto& h : other)
    if (BasicSoldier* s = h.get(); s && s->hp > 0) alive.push_back(s);
  return alive;
}

int ActorManager::GetAliveNum(bool isBlue) const {
  return static_cast<int>(isBlue ? playerList.size() : enemyList.size());
}

void ActorManager::SetAllSoldierState(const std::string& state) {
  for (const auto& h : playerList)
    if (BasicSoldier* s = h.get()) s->SetState(state);
  for (const auto& h : enemyList)
    if (BasicSoldier* s = h.get()) s->SetState(state);
}

void ActorManager::Clear() {
  playerList.clear();
  enemyList.clear();
}

void ActorManager::OnGameStart() {
  Game* game = Game::instance;
  if (!game) return;
  Reparent(playerList, game->soldierParent_b.get());
  Reparent(enemyList, game->soldierParent_r.get());
}

void ActorManager::PauseAll() {
  for (const auto& h : playerList)
    if (BasicSoldier* s = h.get()) s->Pause();
  for (const auto& h : enemyList)
    if (BasicSoldier* s = h.get()) s->Pause();
}

void ActorManager::ResumAll() {
  for (const auto& h : playerList)
    if (BasicSoldier* s = h.get()) s->Resume();
  for (const auto& h : enemyList)
    if (BasicSoldier* s = h.get()) s->Resume();
}
