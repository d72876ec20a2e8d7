#pragma once
// What the Settlement state does on entering and leaving: the outcome's payout (box progress,
// level, main box, task) with the settlement screen, as one whole action, and on leaving the
// screen closed and the board rebuilt.
class Game;

namespace settlementflow {

void Enter(Game& game, bool won);
void Exit(Game& game);

}  // namespace settlementflow
