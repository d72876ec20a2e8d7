#pragma once
// Rendered text as textures, kept while they are being shown: white glyphs the renderer tints
// through vertex colours, and an optional outline texture. Owned by the Renderer.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/FontLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextCache {
 public:
  struct Entry {
    SDL_Texture* body = nullptr;
    SDL_Texture* outline = nullptr;  // only when asked for; grown by outlinePx on each side
    int width = 0, height = 0;       // body pixels
    int outlinePx = 0;
    uint64_t lastUsed = 0;
  };

  TextCache(SDL_Renderer* renderer, FontLibrary* fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Null body when there is no font or the text is empty. wrapWidth 0: one line per line break.
  const Entry* Get(const std::string& utf8, int pxSize, bool bold, bool outline, int wrapWidth, TextWrapAlign align);
  void EndFrame();
  size_t Count() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, bool, bool, int, int>;
  SDL_Renderer* renderer_;
  FontLibrary* fonts_;
  std::map<Key, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace engine
