/*
 * Renders a string with its size, style and wrapping into textures once, then hands back the same
 * entry on later calls. Get stamps each entry it finds or makes with the frame counter, and
 * EndFrame advances that counter and drops entries left unstamped too long, so the pair forms one
 * cycle per frame.
 */
#include "engine/render/TextCache.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Takes ownership of the surface and frees it even if the texture fails. Null passes straight
// through.
SDL_Texture* Upload(SDL_Renderer* r, SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void Release(TextCache::Entry& e) {
  if (e.body) SDL_DestroyTexture(e.body);
  if (e.outline) SDL_DestroyTexture(e.outline);
  e.body = e.outline = nullptr;
}

}  // namespace

TextCache::~TextCache() {
  for (auto& [k, e] : entries_) Release(e);
}

const TextCache::Entry* TextCache::Get(const std::string& utf8, int pxSize, bool bold, bool outline, int wrapWidth,
                                       TextWrapAlign align) {
  if (utf8.empty() || !fonts_) return nullptr;
  Key key{utf8, pxSize, bold, outline, wrapWidth, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    SDL_Surface* body = fonts_->RenderText(utf8, pxSize, bold, 0, wrapWidth, align);
    if (body) {
      e.width = body->w;
      e.height = body->h;
    }
    e.body = Upload(renderer_, body);
    if (outline && e.body) {
      // Size 42 gives 3 pixels; anything below 28 gives 1.
      e.outlinePx = std::max(1, pxSize / 14);
      e.outline = Upload(renderer_, fonts_->RenderText(utf8, pxSize, bold, e.outlinePx, wrapWidth, align));
    }
    // Stored even when rendering failed, so repeated calls do not try again.
    it = entries_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  return it->second.body ? &it->second : nullptr;
}

void TextCache::EndFrame() {
  ++frame_;
  if (entries_.size() < 512) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > 60) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
