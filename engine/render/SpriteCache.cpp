/*
 * Get answers from two maps: one holds image files by path, the other holds looks painted from the
 * sprite table, by path and stepped size. A file wins; the painter runs only when no file texture
 * could be made. Both maps also remember misses, so a sprite with nothing to show costs one
 * search. EndFrame advances the clock that ages the painted entries.
 */
#include "engine/render/SpriteCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"

namespace engine {

SpriteCache::SpriteCache(SDL_Renderer* renderer, FontLibrary* fonts) : renderer_(renderer), painter_(fonts) {
  // IMG_Init returns the formats it managed to start, and only PNG decides whether the destructor
  // calls IMG_Quit.
  imageStarted_ = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
  table_ = SpriteTable::FromAssets();
}

SpriteCache::~SpriteCache() {
  Clear();
  if (imageStarted_) IMG_Quit();
}

void SpriteCache::Clear() {
  for (auto& [path, s] : files_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  for (auto& [key, p] : painted_)
    if (p.sprite.texture) SDL_DestroyTexture(p.sprite.texture);
  files_.clear();
  painted_.clear();
}

// Rounds up to a multiple that grows with the size: 61 gives 64 (step 4), 65 gives 72 (step 8),
// 300 gives 304 (step 16). Results stay within 4 to 1024.
int SpriteCache::SizeStep(int pixels) {
  pixels = std::clamp(pixels, 1, 1024);
  int step = pixels <= 64 ? 4 : pixels <= 256 ? 8 : 16;
  return std::min(1024, (pixels + step - 1) / step * step);
}

SpriteCache::Sprite SpriteCache::Get(const std::string& path, int pixelWidth, int pixelHeight) {
  if (path.empty()) return {};
  auto file = files_.find(path);
  if (file == files_.end()) {
    Sprite s;
    // The bare path comes last, for sprites named with their extension. An unreadable image is
    // logged and the next candidate tried.
    for (const char* ext : {".png", ".jpg", ""}) {
      std::string candidate = path + ext;
      auto resolved = AssetPath::Resolve(candidate);
      std::error_code ec;
      if (!resolved || !std::filesystem::is_regular_file(*resolved, ec)) continue;
      SDL_Surface* surf = IMG_Load(resolved->string().c_str());
      if (!surf) {
        Log::Error("sprites: cannot read " + resolved->string() + ": " + IMG_GetError());
        continue;
      }
      s.texture = SDL_CreateTextureFromSurface(renderer_, surf);
      s.width = surf->w;
      s.height = surf->h;
      s.fromFile = true;
      SDL_FreeSurface(surf);
      if (s.texture) {
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
      }
      break;
    }
    // Stored even when no file was found, so the disk is not searched again until Clear.
    file = files_.emplace(path, s).first;
  }
  if (file->second.texture) return file->second;

  int w = SizeStep(pixelWidth), h = SizeStep(pixelHeight);
  auto key = std::make_pair(path, std::make_pair(w, h));
  auto it = painted_.find(key);
  if (it == painted_.end()) {
    Painted p;
    SpriteStyle style = table_->Resolve(path);
    if (!style.layers.empty()) {
      SDL_Surface* surf = painter_.Paint(style, w, h);
      if (surf) {
        p.sprite.texture = SDL_CreateTextureFromSurface(renderer_, surf);
        SDL_FreeSurface(surf);
        if (p.sprite.texture) {
          SDL_SetTextureBlendMode(p.sprite.texture, SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(p.sprite.texture, SDL_ScaleModeLinear);
        }
      }
    }
    // An empty look is cached too, with its size but a null texture.
    p.sprite.width = w;
    p.sprite.height = h;
    it = painted_.emplace(key, p).first;
  }
  it->second.lastUsed = frame_;
  return it->second.sprite;
}

void SpriteCache::EndFrame() {
  ++frame_;
  // Below 256 painted entries nothing is evicted. From there on, those unused for more than 120
  // frames go; file textures stay.
  if (painted_.size() < 256) return;
  for (auto it = painted_.begin(); it != painted_.end();) {
    if (frame_ - it->second.lastUsed > 120) {
      if (it->second.sprite.texture) SDL_DestroyTexture(it->second.sprite.texture);
      it = painted_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
