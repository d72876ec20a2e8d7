#pragma once
// A frame drawn without any display: a memory surface with SDL's software renderer under the
// same Renderer the window uses. Headless screenshots and the drawing tests own one.
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Scene;

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Draws the scene as if its screen were this surface (its screen size is set for the draw
  // and put back afterwards).
  void Render(Scene& scene);
  // Writes the last frame; false with a message when the file cannot be written.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
  // A pixel of the last frame in screen coordinates (origin bottom-left, y up).
  Color PixelAt(int x, int y) const;

  Renderer* renderer() { return renderer_.get(); }
  SDL_Surface* surface() { return surface_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::string error_;
};

// One frame of the scene at width x height to a PNG file. False (message in error) on failure.
bool RenderSceneToPng(Scene& scene, int width, int height, const std::string& path, std::string* error = nullptr);

}  // namespace engine
