#pragma once
// Paints a sprite's layer stack into pixels with smooth (distance-based) edges, at the exact
// size it will be shown so corners and labels stay crisp. Stateless apart from the fonts it
// borrows for text layers.
#include "engine/render/SpriteTable.h"

struct SDL_Surface;

namespace engine {

class FontLibrary;

class SpritePainter {
 public:
  // measureEveryPixel: no stepping over the runs of pixels wholly inside or outside a shape
  // (slower; what the stepping must match).
  explicit SpritePainter(FontLibrary* fonts, bool measureEveryPixel = false)
      : fonts_(fonts), measureEveryPixel_(measureEveryPixel) {}
  // A new 32-bit ARGB surface of width x height (the caller frees it); text layers are skipped
  // when there is no font.
  SDL_Surface* Paint(const SpriteStyle& style, int width, int height) const;

 private:
  FontLibrary* fonts_;
  bool measureEveryPixel_;
};

}  // namespace engine
