#pragma once
// What the profile tells the game controller: label refreshes, task notices and the coin flight,
// and where the board's cell names come from. Game installs these when it starts and clears them
// (UserDBManager::SetEvents({})) when it goes; an unset member does nothing. Process-wide, so the
// hooks survive a reset of the profile state.
#include <functional>
#include <string>
#include <vector>

struct ProfileEvents {
  // Every change of gold or diamonds (main screen and shop labels).
  std::function<void()> rushGoldDiamond;
  // A task value changed or a task was claimed (the task badge).
  std::function<void()> checkTaskCanGet;
  // A task moved; offer a progress notice for it.
  std::function<void(const std::string& taskId)> addShowTaskUpdate;
  // A claimed task's gold flies to the counter (the effect only; the gold is added separately).
  std::function<void(int gold)> flyGold;
  // A player action could not be stored and the profile went back to what it was before it:
  // the board and the labels show the profile again.
  std::function<void()> profileRestored;
  // The names of the player's board cells in board order; unset means "gezi_0" .. "gezi_48".
  std::function<std::vector<std::string>()> boardCellNames;
};
