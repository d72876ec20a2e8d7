#pragma once
// One reward line of a box, a gift or a purchase: what was granted and how much. Made per line
// by whoever grants it (the grant is already in the profile when a screen shows the line) and
// owned by the list that carries it.
#include <string>
#include <vector>

#include "config/DEFINE.h"

struct GetBoxVo {
  std::string id = DEFINE::STRING_EMPTY;    // "gold", or the card id granted
  std::string name = DEFINE::STRING_EMPTY;  // sprite path of the reward's name
  int type = 0;                             // a RewardType
  int Value = 0;                            // gold or diamonds, or number of cards
  bool isNew = false;                       // a hero line that unlocked its hero

  // A line that carries something (a draw from an empty card list grants nothing).
  bool IsGranted() const { return Value > 0 && id != DEFINE::STRING_EMPTY; }
};

using GetBoxVoList = std::vector<GetBoxVo>;
