#pragma once
// The JSON picture of a running game that scenario scripts dump: preference and save stores,
// tips shown, recent log lines, active screens, the game state and every registered provider.
#include <nlohmann/json.hpp>

namespace mbapp {

class GameSession;

nlohmann::json BuildDump(GameSession& session);

}  // namespace mbapp
