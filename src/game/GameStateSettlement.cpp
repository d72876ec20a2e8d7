#include "game/GameStateSettlement.h"

#include "game/Game.h"
#include "meta/SettlementFlow.h"

GameStateSettlement::GameStateSettlement(const std::string& name, Game* owner) : BasicState(name, owner), game(owner) {}

void GameStateSettlement::Enter() {
  // The verdict the battle's end stored (both sides falling together is a win); the line-up
  // standing now may already be another one.
  const bool won = game->battleVerdict == BattleVerdict::Won;
  settlementflow::Enter(*game, won);
}

void GameStateSettlement::Exit() { settlementflow::Exit(*game); }
