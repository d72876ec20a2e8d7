/*
 * Keeps the two sides' unit lists and the pool of spent bullets, and applies battle-wide actions
 * to them. A unit's isBlue flag picks its list, and target queries return the opposite one.
 * Bullets are pooled as handles under their kind id, so one destroyed while waiting is noticed
 * when it is taken out. Pausing and resuming go through one helper that keeps each unit's
 * navigation agent in step with the unit.
 */
#include "battle/ActorManager.h"

#include <algorithm>

#include "battle/BasicSoldier.h"
#include "battle/Bullet.h"
#include "engine/log/Log.h"
#include "game/Game.h"

namespace {

using List = std::vector<BasicSoldier*>;

void Reparent(const List& list, engine::Node* container) {
  if (!container) return;
  for (BasicSoldier* s : list) s->node()->SetParent(container, true);
}

}  // namespace

void ActorManager::AddSoldier(BasicSoldier* soldier) {
  if (!soldier) return;
  if (!soldier->IsCreated() || soldier->IsDestroyed()) {
    engine::Log::Error("AddSoldier: a unit that is not in a scene cannot fight");
    return;
  }
  // The flag is read again on removal, so it must not change while the unit is listed, or the
  // search runs on the wrong side.
  GetList(soldier->isBlue).push_back(soldier);
}

void ActorManager::RemoveSoldier(BasicSoldier* soldier) {
  if (!soldier) return;
  List& list = GetList(soldier->isBlue);
  auto it = std::find(list.begin(), list.end(), soldier);
  if (it != list.end()) list.erase(it);
}

const std::vector<BasicSoldier*>& ActorManager::GetEnemyList(const BasicSoldier* soldier) const {
  // Both a red unit and a null one get the player's list.
  return soldier && soldier->isBlue ? enemyList : playerList;
}

std::vector<BasicSoldier*> ActorManager::GetEnemyAcList(const BasicSoldier* soldier) const {
  const List& other = GetEnemyList(soldier);
  std::vector<BasicSoldier*> alive;
  alive.reserve(other.size());
  for (BasicSoldier* s : other)
    if (s->hp > 0) alive.push_back(s);
  return alive;
}

int ActorManager::GetAliveNum(bool isBlue) const {
  // Counts listed units without looking at hit points, so it can exceed the number GetEnemyAcList
  // would return for the same side.
  return static_cast<int>(isBlue ? playerList.size() : enemyList.size());
}

void ActorManager::SetAllSoldierState(const std::string& state) {
  // A request only queues, so the lists do not change while they are walked.
  for (BasicSoldier* s : playerList) s->SetState(state);
  for (BasicSoldier* s : enemyList) s->SetState(state);
}

void ActorManager::AddBullet(Bullet* bt) {
  if (!bt || !bt->bulletVo) return;
  bulletPool[bt->bulletVo->id].push_back(bt->handle<Bullet>());
}

void ActorManager::RemoveBullet(Bullet* bt) {
  if (!bt || !bt->bulletVo) return;
  auto it = bulletPool.find(bt->bulletVo->id);
  if (it == bulletPool.end()) {
    engine::Log::Info("RemoveBullet  empty---key:" + bt->bulletVo->id);
    return;
  }
  auto& list = it->second;
  // Drops every entry for this bullet but leaves the kind's list in the map even when empty, so a
  // later call for that kind does not log.
  list.erase(std::remove_if(list.begin(), list.end(), [bt](const engine::Handle<Bullet>& h) { return h.get() == bt; }),
             list.end());
}

std::vector<engine::Handle<Bullet>>* ActorManager::GetBulletList(const std::string& bulletId) {
  auto it = bulletPool.find(bulletId);
  return it == bulletPool.end() ? nullptr : &it->second;
}

Bullet* ActorManager::TakeBullet(const std::string& bulletId) {
  auto* list = GetBulletList(bulletId);
  while (list && !list->empty()) {
    // The last one in is the first out: it is the one most likely still warm in the cache.
    engine::Handle<Bullet> h = list->back();
    list->pop_back();
    // A handle whose bullet is gone yields null; it has already been popped, so the loop goes on
    // to the next older one.
    if (Bullet* bt = h.get()) return bt;
  }
  return nullptr;
}

void ActorManager::Clear() {
  playerList.clear();
  enemyList.clear();
  bulletPool.clear();
}

void ActorManager::OnGameStart() {
  Game* game = Game::instance;
  if (!game) return;
  Reparent(playerList, game->soldierParent_b.get());
  Reparent(enemyList, game->soldierParent_r.get());
}

namespace {

// A paused unit also stands still: its agent would otherwise walk on to its last destination
// and push its neighbours about. The move state sets a fresh destination once it runs again.
void Hold(BasicSoldier* s, bool paused) {
  // A repeated pause must stop here. It would otherwise find the agent already disabled, record
  // navPaused as false, and the later resume would leave the agent off.
  if (paused == s->IsPause()) return;
  engine::NavAgent* agent = s->navMeshAgent.get();
  if (paused) {
    s->Pause();
    // Read before the agent is switched off, so that one already disabled for another reason stays
    // disabled after the resume.
    s->navPaused = agent && agent->enabled();
    if (s->navPaused) agent->SetEnabled(false);
  } else {
    s->Resume();
    if (agent && s->navPaused) agent->SetEnabled(true);
    s->navPaused = false;
  }
}

}  // namespace

void ActorManager::PauseAll() {
  for (BasicSoldier* s : playerList) Hold(s, true);
  for (BasicSoldier* s : enemyList) Hold(s, true);
}

void ActorManager::ResumAll() {
  for (BasicSoldier* s : playerList) Hold(s, false);
  for (BasicSoldier* s : enemyList) Hold(s, false);
}
