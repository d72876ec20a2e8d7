#include "engine/render/OffscreenRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/scene/Scene.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("cannot make a ") + std::to_string(width_) + "x" + std::to_string(height_) +
             " frame: " + SDL_GetError();
    return;
  }
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    error_ = std::string("cannot start the software renderer: ") + SDL_GetError();
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdl_);
}

OffscreenRenderer::~OffscreenRenderer() {
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render(Scene& scene) {
  if (!renderer_) return;
  Vec2 previous = scene.screenSize();
  scene.SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
  renderer_->Render(scene);
  SDL_RenderFlush(sdl_);
  scene.SetScreenSize(previous);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
  if (!surface_) {
    if (error) *error = error_;
    return false;
  }
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  int row = height_ - 1 - y;
  const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch);
  Uint8 r, g, b, a;
  SDL_GetRGBA(p[x], surface_->format, &r, &g, &b, &a);
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

bool RenderSceneToPng(Scene& scene, int width, int height, const std::string& path, std::string* error) {
  OffscreenRenderer off(width, height);
  if (!off.ok()) {
    if (error) *error = off.error();
    return false;
  }
  off.Render(scene);
  return off.SavePng(path, error);
}

}  // namespace engine
