/*
 * Passes its name and owner to the base state and adds no behaviour.
 */
#include "game/GameStateShop.h"

#include "game/Game.h"

GameStateShop::GameStateShop(const std::string& name, Game* owner) : BasicState(name, owner), game(owner) {}
