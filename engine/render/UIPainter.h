#pragma once
// What the UI pass draws with, so one layout code serves both renderers: textures for sprites,
// texts and render targets, and two drawing calls (a whole texture into a rectangle, tinted;
// triangles with per-corner colours). The software renderer paints through SDL, the GL one
// batches quads from its atlas. Owned by the renderer that owns the UIPass.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// A texture or a part of one: id names it for the painter (null: nothing to draw); u/v map the
// texture's own 0..1 coordinates (v down) into the underlying image.
struct UITexture {
  const void* id = nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  int width = 0, height = 0;  // pixels
  bool fromFile = false;
  explicit operator bool() const { return id != nullptr; }
};

struct UITextImage {
  UITexture body, outline;  // outline only when asked for; grown by outlinePx on each side
  int width = 0, height = 0;
  int outlinePx = 0;
};

class UIPainter {
 public:
  virtual ~UIPainter() = default;
  virtual UITexture Sprite(const std::string& path, int pixelWidth, int pixelHeight) = 0;
  // False when there is no font or the text is empty.
  virtual bool Text(const std::string& utf8, int pxSize, bool bold, bool outline, int wrapWidth, TextWrapAlign align,
                    UITextImage& out) = 0;
  virtual UITexture Target(const std::shared_ptr<RenderTexture>& rt) = 0;
  // Clip to a rectangle of output pixels (top-left origin), or none.
  virtual void SetClip(const SDL_Rect* clip) = 0;
  // The whole texture into dst (output pixels, top-left origin), tinted by c.
  virtual void Copy(const UITexture& tex, const SDL_FRect& dst, SDL_Color c) = 0;
  // Triangles, three corners each, in output pixels; uv in the texture's 0..1 coordinates.
  virtual void Triangles(const UITexture* tex, const std::vector<SDL_Vertex>& corners) = 0;
};

}  // namespace engine
