#pragma once
// Sprite look-ups of the screens: a picture named by the configuration, or the transparent
// sprite when that name has no picture (an Image without a sprite would draw a white block).
#include <string>

#include "core/GameUtils.h"

struct UISprites {
  inline static const std::string kTransparent = "Texture/UI/touming";
  static std::string PictureOr(const std::string& name) {
    std::string found = GameUtils::GetSprite(name);
    return found.empty() ? kTransparent : found;
  }
};
