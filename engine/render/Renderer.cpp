#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

void SetDrawColor(SDL_Renderer* r, Color c) {
  auto b = [](float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255.0f)); };
  SDL_SetRenderDrawColor(r, b(c.r), b(c.g), b(c.b), b(c.a));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target)
    : sdl_(target),
      sprites_(target, &fonts_),
      texts_(target, &fonts_),
      world_(target, sprites_),
      ui_(target, sprites_, texts_, [this](const std::shared_ptr<RenderTexture>& rt) { return TargetFor(rt); }) {}

Renderer::~Renderer() {
  for (auto& [key, t] : targets_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Texture* Renderer::TargetFor(const std::shared_ptr<RenderTexture>& rt) {
  if (!rt) return nullptr;
  int w = std::clamp(rt->width, 1, 4096), h = std::clamp(rt->height, 1, 4096);
  Target& t = targets_[rt.get()];
  if (t.owner.lock() != rt || t.width != w || t.height != h) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    t.owner = rt;
    t.width = w;
    t.height = h;
    if (t.texture) {  // a target nobody has drawn into yet shows nothing, not garbage
      SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
      SDL_SetRenderTarget(sdl_, t.texture);
      SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
      SDL_RenderClear(sdl_);
      SDL_SetRenderTarget(sdl_, previous);
    }
  }
  return t.texture;
}

void Renderer::CollectParticles(Scene& scene) {
  billboards_.clear();
  auto* world = scene.FindSystem<ParticleWorld>();
  if (!world) return;
  world->ForEachSystem([&](const ParticleSystem& ps) {
    int layer = ps.node() ? ps.node()->layer() : 0;
    for (const Particle& p : ps.particles()) {
      if (p.color.a <= 0.004f || p.size <= 0) continue;
      billboards_.push_back({p.position, p.size, p.color, nullptr, layer});
    }
  });
}

void Renderer::Render(Scene& scene) {
  // A front end may letterbox the game into part of its output: the frame fills the viewport
  // it set (the whole output when it set none).
  SDL_Rect viewport{};
  SDL_RenderGetViewport(sdl_, &viewport);
  int width = viewport.w, height = viewport.h;
  if (width <= 0 || height <= 0) SDL_GetRendererOutputSize(sdl_, &width, &height);
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }

  std::vector<Camera*> cameras;
  std::function<void(Node&)> walk = [&](Node& n) {
    for (auto& ch : n.children()) {
      if (!ch->ActiveInScene()) continue;
      for (Camera* c : ch->GetComponents<Camera>())
        if (c->enabled()) cameras.push_back(c);
      walk(*ch);
    }
  };
  walk(scene.root());
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    return ta != tb ? ta : a->depth < b->depth;
  });

  CollectParticles(scene);

  SDL_Texture* screen = SDL_GetRenderTarget(sdl_);
  lastTriangles_ = 0;
  for (Camera* cam : cameras) {
    if (!cam->targetTexture) continue;
    SDL_Texture* tex = TargetFor(cam->targetTexture);
    if (!tex) continue;
    SDL_SetRenderTarget(sdl_, tex);
    if (cam->clearWithColor) {
      SetDrawColor(sdl_, cam->clearColor);
      SDL_RenderClear(sdl_);
    }
    world_.Draw(scene, *cam, cam->targetTexture->width, cam->targetTexture->height, billboards_);
    lastTriangles_ += world_.lastTriangleCount();
    cam->targetTexture->renderedFrame = std::max<uint64_t>(1, scene.frameCount());
  }
  SDL_SetRenderTarget(sdl_, screen);  // which resets the viewport
  if (viewport.w > 0 && viewport.h > 0) SDL_RenderSetViewport(sdl_, &viewport);
  SetDrawColor(sdl_, kBackdrop);
  SDL_RenderClear(sdl_);
  for (Camera* cam : cameras) {
    if (cam->targetTexture) continue;
    if (cam->clearWithColor) {
      Color c = cam->clearColor;
      c.a = 1;
      SetDrawColor(sdl_, c);
      SDL_RenderClear(sdl_);
    }
    world_.Draw(scene, *cam, width, height, billboards_);
    lastTriangles_ += world_.lastTriangleCount();
  }
  ui_.Draw(scene, width, height);
  sprites_.EndFrame();
  texts_.EndFrame();
}

}  // namespace engine
