// Game: the single entry for rewarded videos.
#include "game/Game.h"
#include "services/AdsMgr.h"

void Game::WatchVideo(EventMgrNull eventNull) {
  AdsMgr* ads = AdsMgr::Instance();
  if (!ads) return;
  ads->ShowVideo([eventNull = std::move(eventNull)] {
    if (eventNull) eventNull();
  });
}
