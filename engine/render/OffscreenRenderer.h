#pragma once
// A frame drawn without any display, for headless screenshots, the drawing tests and the
// benchmarks: OpenGL through the headless EGL context into a framebuffer when it can (the same
// GlRenderer the window uses), else a memory surface under SDL's software renderer (the
// Renderer). Which one runs is logged once; a forced software request never tries GL.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Scene;
class GlRenderer;

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);  // the process's RendererChoice
  OffscreenRenderer(int width, int height, RendererRequest request);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ok() const { return gl_ != nullptr || renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }
  RendererKind kind() const { return gl_ ? RendererKind::OpenGL : RendererKind::Software; }
  // Why OpenGL is not used when it was wanted (empty when it runs or software was asked for).
  const std::string& fallbackReason() const { return fallback_; }

  // Draws the scene as if its screen were this surface (its screen size is set for the draw
  // and put back afterwards).
  void Render(Scene& scene);
  // Writes the last frame; false with a message when the file cannot be written.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
  // A pixel of the last frame in screen coordinates (origin bottom-left, y up).
  Color PixelAt(int x, int y) const;
  size_t lastTriangleCount() const;

  Renderer* renderer() { return renderer_.get(); }  // the software renderer, null on GL
  GlRenderer* glRenderer() { return gl_; }
  SDL_Surface* surface() { return surface_; }  // software only

 private:
  void StartSoftware();
  bool StartGl(std::string* why);

  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  GlRenderer* gl_ = nullptr;  // shared by every offscreen frame of the process
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  std::vector<uint32_t> pixels_;  // GL: the last frame read back, bottom row first
  std::string error_, fallback_;
};

// One frame of the scene at width x height to a PNG file. False (message in error) on failure.
// The frame (and so its glyph and sprite caches) is kept for the next screenshot of that size.
bool RenderSceneToPng(Scene& scene, int width, int height, const std::string& path, std::string* error = nullptr);

}  // namespace engine
