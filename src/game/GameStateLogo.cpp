/*
 * Prepares the screens on entry and immediately asks for the main state.
 */
#include "game/GameStateLogo.h"

#include "game/Game.h"

GameStateLogo::GameStateLogo(const std::string& name, Game* owner) : BasicState(name, owner), game(owner) {}

void GameStateLogo::Enter() {
  game->InitGameUI();
  game->SetState(Game::GAME_STATE_MAIN);
}
