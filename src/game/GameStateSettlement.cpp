#include "game/GameStateSettlement.h"

#include "battle/ActorManager.h"
#include "game/Game.h"
#include "meta/SettlementFlow.h"

GameStateSettlement::GameStateSettlement(const std::string& name, Game* owner) : BasicState(name, owner), game(owner) {}

void GameStateSettlement::Enter() {
  // A battle is lost while an enemy still stands; both sides falling together is a win.
  const bool won = ActorManager::Instance()->GetAliveNum(false) == 0;
  settlementflow::Enter(*game, won);
}

void GameStateSettlement::Exit() { settlementflow::Exit(*game); }
