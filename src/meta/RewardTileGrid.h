#pragma once
// Places reward tiles in rows of up to three under a scroll view's content, each row centred,
// from the top down, and sizes the content to hold them. Used by the box summary and the
// reward panel.
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Node;
}

namespace rewardgrid {

inline constexpr int kColumns = 3;

// The anchored position of tile k of count, for tiles of `tile` size with `gap` between them.
engine::Vec2 TilePosition(int k, int count, engine::Vec2 tile, float gap);
// Places the first `count` tiles (anchored to the top centre of content) and grows content.
void Layout(engine::Node* content, const std::vector<engine::Node*>& tiles, int count, float gap);

}  // namespace rewardgrid
