#pragma once
// Places reward tiles in rows of up to three under a scroll view's content, each row centred,
// from the top down, and sizes the content to hold them. Used by the box summary and the
// reward panel.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"

namespace rewardgrid {

inline constexpr int kColumns = 3;

// The anchored position of tile k of count, for tiles of `tile` size with `gap` between them.
engine::Vec2 TilePosition(int k, int count, engine::Vec2 tile, float gap);
// Places the first `count` tiles (anchored to the top centre of content) and grows content.
void Layout(engine::Node* content, const std::vector<engine::Node*>& tiles, int count, float gap);

// One tile per entry of `list`: the tiles kept from earlier showings are reused, more are made
// from `itemPath` under content, each shown tile is filled (`Item::ResetUI(entry)`), the rest are
// hidden, and the shown ones are laid out.
template <class Item, class Entry>
void Fill(engine::Node* content, const std::string& itemPath, std::vector<engine::Handle<Item>>& tiles,
          const std::vector<Entry>& list, float gap) {
  while (content && tiles.size() < list.size()) {
    engine::Node* tile = engine::Resources::Instantiate(itemPath, content);
    Item* item = tile ? tile->GetComponent<Item>() : nullptr;
    if (!item) break;
    tiles.push_back(item->template handle<Item>());
  }
  std::vector<engine::Node*> shown;
  for (size_t k = 0; k < tiles.size(); ++k) {
    Item* item = tiles[k].get();
    if (!item) continue;
    bool visible = k < list.size();
    item->node()->SetActive(visible);
    if (visible) {
      item->ResetUI(list[k]);
      shown.push_back(item->node());
    }
  }
  Layout(content, shown, static_cast<int>(shown.size()), gap);
}

}  // namespace rewardgrid
