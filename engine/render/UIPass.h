#pragma once
// Draws the UI over the 3-D picture in the shared draw order: images (sprites or colours,
// rounded corners, fill amounts), raw images (render targets and textures with a uv
// rectangle) and texts, each clipped to its scroll views and faded by its canvas groups.
// Owned by a renderer, which supplies the painter (textures and drawing).
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIPainter.h"

namespace engine {

class Scene;
class Node;
class Image;
class RawImage;
class Text;
struct Rect;
struct UIDrawItem;

class UIPass {
 public:
  explicit UIPass(UIPainter& painter) : painter_(painter) {}

  // Draws into the renderer's current target (width x height pixels, the scene's screen).
  void Draw(Scene& scene, int width, int height);

 private:
  struct Frame;  // per-item mapping from local units to output pixels
  void DrawImage(const Image& img, const Frame& f, float alpha);
  void DrawRawImage(const RawImage& raw, const Frame& f, float alpha);
  void DrawText(const Text& text, const Frame& f, float alpha);
  // Triangles in local units; uv from the local rect (v down), optional feathered outline.
  void Submit(const std::vector<Vec2>& tris, const Frame& f, const Rect& uvSpace, Rect uvRect, Color c,
              const UITexture* tex);
  void Feather(const std::vector<Vec2>& outline, const Frame& f, Color c);

  UIPainter& painter_;
  std::vector<SDL_Vertex> verts_;
  float scaleX_ = 1, scaleY_ = 1;
  int height_ = 0;
};

}  // namespace engine
