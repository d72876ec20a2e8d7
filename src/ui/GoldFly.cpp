/*
 * Splits an amount over a reusable set of coins and tracks when they have all landed. DoGolds tops
 * up the list, launches the coins and tells Game that a flight is on; each landing coin calls
 * ItemFinish, and the last one clears that state.
 */
#include "ui/GoldFly.h"

#include "config/DEFINE.h"
#include "engine/resources/Resources.h"
#include "game/Game.h"
#include "ui/GoldFlyItem.h"

namespace {
const std::string kCoinPath = "UI/goldFly";
}

int GoldFly::CoinCount(int money) {
  int n = 1;
  // The last threshold reached wins, so the values must ascend and the two arrays must match index
  // by index. Below the first threshold one coin flies.
  for (size_t k = 0; k < DEFINE::FLY_GOLD_VALUE_ARR.size(); ++k)
    if (money >= DEFINE::FLY_GOLD_VALUE_ARR[k]) n = DEFINE::FLY_GOLD_NUM_ARR[k];
  return n;
}

void GoldFly::DoGolds(int money) {
  finish = false;
  int n = CoinCount(money);
  Game* game = Game::instance;
  engine::Node* layer = game ? game->topShowUI.get() : nullptr;
  // Coins of earlier flights that are gone with their scene cannot be relaunched.
  std::erase_if(list, [](const engine::Handle<GoldFlyItem>& h) { return !h; });
  while (layer && static_cast<int>(list.size()) < n) {
    engine::Node* coin = engine::Resources::Instantiate(kCoinPath, layer);
    GoldFlyItem* item = coin ? coin->GetComponent<GoldFlyItem>() : nullptr;
    // Without this break a failed coin would leave the list short and the loop would never end;
    // the flight goes on with the coins it has.
    if (!item) break;
    coin->SetActive(false);
    list.push_back(item->handle<GoldFlyItem>());
  }
  int launched = std::min(n, static_cast<int>(list.size()));
  for (int i = 0; i < launched; ++i)
    if (GoldFlyItem* item = list[static_cast<size_t>(i)].get())
      item->InitItem(this, money / n, 0.2f * static_cast<float>(i));
  if (game) game->SetFlyingTure();
  if (launched == 0) ItemFinish();  // nothing could fly: end at once rather than hang the counter
}

void GoldFly::ItemFinish() {
  // Spare coins from a larger earlier flight are checked too, but their finish is still true, so
  // they do not hold this one open.
  for (auto& h : list)
    if (GoldFlyItem* item = h.get(); item && !item->finish) return;
  finish = true;
  if (Game* game = Game::instance) game->SetFlyingFalse();
}
