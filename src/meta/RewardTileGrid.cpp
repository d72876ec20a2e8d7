/*
 * Computes centred rows of three from tile index and size, then fits the content's height to the
 * row count.
 */
#include "meta/RewardTileGrid.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"

namespace rewardgrid {

engine::Vec2 TilePosition(int k, int count, engine::Vec2 tile, float gap) {
  int row = k / kColumns;
  int col = k % kColumns;
  int inRow = std::min(kColumns, count - row * kColumns);
  // Centres a short last row by its own length. Tile 3 of 5, sized 180 x 220 with gap 16: row 1
  // holds 2, so x = -0.5 * 196 = -98 and y = -236 - 110 - 8 = -354.
  float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) * 0.5f) * (tile.x + gap);
  float y = -static_cast<float>(row) * (tile.y + gap) - tile.y * 0.5f - gap * 0.5f;
  return {x, y};
}

void Layout(engine::Node* content, const std::vector<engine::Node*>& tiles, int count, float gap) {
  // Stands in for the row height when no tile has a UIRect; otherwise the last placed tile's size
  // is used.
  engine::Vec2 tile{180, 220};
  for (int k = 0; k < count && k < static_cast<int>(tiles.size()); ++k) {
    engine::UIRect* r = tiles[static_cast<size_t>(k)]->GetComponent<engine::UIRect>();
    if (!r) continue;
    tile = r->size();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->pivot = {0.5f, 0.5f};
    r->SetAnchoredPosition(TilePosition(k, count, tile, gap));
  }
  if (!content) return;
  if (engine::UIRect* c = content->GetComponent<engine::UIRect>()) {
    // Rounds up: 4 tiles give 6 / 3 = 2 rows, 0 tiles give 0.
    int rows = (count + kColumns - 1) / kColumns;
    engine::Vec2 s = c->size();
    c->SetSize({s.x, std::max(0.0f, static_cast<float>(rows) * (tile.y + gap))});
  }
}

}  // namespace rewardgrid
