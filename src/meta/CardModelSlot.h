#pragma once
// The 3-D card picture of a reward tile: a card showcase made on first need, filmed into the
// tile's raw image, showing one card at a time and emptied when the tile goes out of sight.
// Held by value by the tile or overlay that owns the raw image.
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class ShowModelCard;

class CardModelSlot {
 public:
  engine::Handle<ShowModelCard> showModelCard;

  void Show(const engine::Handle<engine::RawImage>& picture, const std::string& cardId);
  void Clear();
};
