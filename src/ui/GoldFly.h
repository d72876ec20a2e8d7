#pragma once
// One flight of coins from the middle of the screen to the gold counter: the amount is split into
// 1 to 8 coins that burst out 0.2 s apart and then fly in. A plain object kept by Game in its
// list goldFlys and reused once finished; its coins are scene widgets under Game.topShowUI.
#include <vector>

#include "engine/scene/Handle.h"

class GoldFlyItem;

class GoldFly {
 public:
  std::vector<engine::Handle<GoldFlyItem>> list;
  bool finish = true;  // a new flight is free for use

  void DoGolds(int money);
  // A coin arrived; the last one ends the flight.
  void ItemFinish();
  // How many coins carry an amount.
  static int CoinCount(int money);
};
