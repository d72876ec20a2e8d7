#pragma once
// Textures for sprite paths, for one SDL renderer: an image file under the data folder
// (path + ".png" or ".jpg") when there is one, else the sprite table's look painted at the
// size shown. Owned by the Renderer; textures live until the cache evicts or is destroyed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteTable.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

class SpriteCache {
 public:
  struct Sprite {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (a transparent sprite)
    int width = 0, height = 0;       // texture pixels
    bool fromFile = false;
  };

  SpriteCache(SDL_Renderer* renderer, FontLibrary* fonts);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The texture for a sprite shown at about this many pixels (procedural ones are painted at a
  // nearby size step so a tween does not repaint every frame).
  Sprite Get(const std::string& path, int pixelWidth, int pixelHeight);
  // Forgets painted textures unused for a while; the renderer calls it once per frame.
  void EndFrame();
  void Clear();
  size_t PaintedCount() const { return painted_.size(); }

  static int SizeStep(int pixels);

 private:
  struct Painted {
    Sprite sprite;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::shared_ptr<const SpriteTable> table_;
  SpritePainter painter_;
  std::map<std::string, Sprite> files_;  // by path; texture null when no file exists
  std::map<std::pair<std::string, std::pair<int, int>>, Painted> painted_;
  uint64_t frame_ = 0;
  bool imageStarted_ = false;
};

}  // namespace engine
