/*
 * Writes a scene to a PNG by one of two routes: directly when the frame fits within the scene's
 * screen, otherwise through an offscreen render copied into a larger, bar-coloured surface.
 */
#include "app/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scene.h"

namespace mbapp {

bool WriteScreenshot(engine::Scene& scene, const std::string& file, std::string* error, int frameW, int frameH) {
  engine::Vec2 size = scene.screenSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (frameW <= w && frameH <= h) return engine::RenderSceneToPng(scene, w, h, file, error);
  engine::OffscreenRenderer game(w, h);
  if (!game.ok()) {
    if (error) *error = game.error();
    return false;
  }
  game.Render(scene);
  // One side may still be smaller than the screen; raising it keeps the offsets below from going
  // negative. A 1280x720 frame around a 405x720 screen gives left 437, top 0.
  frameW = std::max(frameW, w);
  frameH = std::max(frameH, h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, frameW, frameH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    if (error) *error = std::string("cannot make the picture: ") + SDL_GetError();
    return false;
  }
  SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0x10, 0x16, 0x24));
  // Pixel by pixel: the frame may live on the GL renderer, which has no surface to blit.
  const int left = (frameW - w) / 2, top = (frameH - h) / 2;
  auto* pixels = static_cast<Uint32*>(out->pixels);
  // SDL's pitch counts bytes and may include row padding, so rows are stepped by it, not by
  // frameW.
  const int pitch = out->pitch / 4;
  auto byte = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are read in reverse: picture row 0 takes row h - 1.
      engine::Color c = game.PixelAt(x, h - 1 - y);
      pixels[(top + y) * pitch + left + x] = 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
  bool ok = IMG_SavePNG(out, file.c_str()) == 0;
  if (!ok && error) *error = "cannot write " + file + ": " + IMG_GetError();
  SDL_FreeSurface(out);
  return ok;
}

}  // namespace mbapp
