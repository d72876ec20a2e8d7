/*
 * Maps a group index or squad size to a view of the matching constant table, with an empty span
 * for other values. Nothing is copied, as the tables have static storage.
 */
#include "config/DEFINE.h"

#include "engine/resources/AssetPath.h"

// Computed during static initialisation, so static initialisers in other files cannot rely on it.
const std::string DEFINE::XML_PATH = engine::AssetPath::Root().string() + "/XML/";

std::span<const std::string> DEFINE::CardUnlockCells(size_t index) {
  switch (index) {
    case 0:
      return CARD_UNLOCK_LEVEL_1;
    case 1:
      return CARD_UNLOCK_LEVEL_10;
    case 2:
      return CARD_UNLOCK_LEVEL_20;
    case 3:
      return CARD_UNLOCK_LEVEL_30;
    case 4:
      return CARD_UNLOCK_LEVEL_40;
    default:
      return {};
  }
}

std::span<const engine::Vec3> DEFINE::CardOffsets(int total) {
  switch (total) {
    case 1:
      return CARD_OFFSET_1;
    case 2:
      return CARD_OFFSET_2;
    case 3:
      return CARD_OFFSET_3;
    case 5:
      return CARD_OFFSET_5;
    case 7:
      return CARD_OFFSET_7;
    case 9:
      return CARD_OFFSET_9;
    default:
      return {};
  }
}
