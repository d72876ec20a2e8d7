// The information-bar pool lives apart: it is the one pool that places its new widgets itself.
#include <algorithm>

#include "game/Game.h"
#include "ui/HeroInfoItem.h"
#include "ui/PerfabManager.h"

HeroInfoItem* PerfabManager::GetHeroInfo() {
  HeroInfoItem* item = nullptr;
  // Idle bars are taken from the front, longest idle first. A handle whose bar no longer exists
  // gives null and is dropped, and the loop goes on until a live bar turns up or the list is
  // empty.
  while (!unactiveHeroInfo.empty() && !item) {
    engine::Handle<HeroInfoItem> h = unactiveHeroInfo.front();
    unactiveHeroInfo.erase(unactiveHeroInfo.begin());
    if ((item = h.get())) item->node()->SetActive(true);
  }
  if (!item) {
    engine::Node* n = MakeDetached(kHeroInfoPath);
    item = n ? n->GetComponent<HeroInfoItem>() : nullptr;
    if (!item) return nullptr;
    item->Init();
    Game* game = Game::instance;
    if (engine::Node* layer = game ? game->goldShowUI.get() : nullptr) n->SetParent(layer, false);
  }
  activeHeroInfo.push_back(item->handle<HeroInfoItem>());
  return item;
}

void PerfabManager::RemoveHeroInfo(HeroInfoItem* item) {
  if (!item) return;
  item->node()->SetActive(false);
  auto it = std::find_if(activeHeroInfo.begin(), activeHeroInfo.end(),
                         [item](const engine::Handle<HeroInfoItem>& h) { return h.get() == item; });
  // A bar that is not listed as in use, such as one returned twice, stops here, so a second return
  // cannot put it on the idle list again.
  if (it == activeHeroInfo.end()) return;
  unactiveHeroInfo.push_back(*it);
  activeHeroInfo.erase(it);
}
