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
  explicit SpritePainter(FontLibrary* fonts) : fonts_(fonts) {}
  // A new 32-bit ARGB surface of width x height (the caller frees it); text layers are skipped
  // when there is no font.
  SDL_Surface* Paint(const SpriteStyle& style, int width, int height) const;

 private:
  FontLibrary* fonts_;
};

}  // namespace engine
