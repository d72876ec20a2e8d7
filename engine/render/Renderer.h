#pragma once
// Draws a whole scene into an SDL renderer, the same way for the window and for headless
// screenshots: cameras that render into textures first, then the screen cameras by depth,
// then the UI on top. Owns the textures it makes (sprites, texts, render targets); the caller
// owns the SDL renderer and presents the frame.
#include <map>
#include <memory>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/UIPass.h"
#include "engine/render/WorldPass.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Scene;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* target);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the scene into the renderer's output (its full size); does not present.
  void Render(Scene& scene);

  // The SDL texture a render texture is drawn into (made or resized on demand).
  SDL_Texture* TargetFor(const std::shared_ptr<RenderTexture>& rt);
  FontLibrary& fonts() { return fonts_; }
  SpriteCache& sprites() { return sprites_; }
  size_t lastTriangleCount() const { return lastTriangles_; }

  // Colour behind everything when no camera clears the screen.
  static constexpr Color kBackdrop{0.16f, 0.2f, 0.28f, 1};

 private:
  struct Target {
    std::weak_ptr<RenderTexture> owner;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  SDL_Renderer* sdl_;
  FontLibrary fonts_;
  SpriteCache sprites_;
  TextCache texts_;
  WorldPass world_;
  std::unique_ptr<UIPainter> painter_;  // SDL drawing for the UI pass; made before it
  UIPass ui_;

  std::map<const RenderTexture*, Target> targets_;
  std::vector<WorldBillboard> billboards_;
  size_t lastTriangles_ = 0;
};

}  // namespace engine
