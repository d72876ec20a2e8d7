/*
 * Render turns one scene into one finished frame in a fixed order: stale targets are dropped,
 * cameras sorted, texture cameras drawn, then the backdrop, the screen cameras and the UI. That
 * order lets a screen camera or UI image show a texture filled earlier in the same frame. The UI
 * pass draws through an SDL painter, which asks the sprite and text caches for textures and calls
 * back into TargetFor for render textures. The caches are told about the end of the frame last,
 * once nothing more will be requested from them.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Channels are clamped before scaling, so an out-of-range colour saturates instead of wrapping in
// the 8-bit cast: 0.5 becomes 127.5 and rounds to 128, while 1.7 becomes 255.
void SetDrawColor(SDL_Renderer* r, Color c) {
  auto b = [](float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255.0f)); };
  SDL_SetRenderDrawColor(r, b(c.r), b(c.g), b(c.b), b(c.a));
}

// The UI pass's drawing through SDL: whole textures with colour and alpha modulation, and
// triangles with vertex colours (the texture left unmodulated).
class SdlUIPainter : public UIPainter {
 public:
  SdlUIPainter(SDL_Renderer* r, SpriteCache& sprites, TextCache& texts, Renderer& owner)
      : r_(r), sprites_(sprites), texts_(texts), owner_(owner) {}
  UITexture Sprite(const std::string& path, int w, int h) override {
    SpriteCache::Sprite s = sprites_.Get(path, w, h);
    UITexture t;
    t.id = s.texture;
    t.width = s.width;
    t.height = s.height;
    t.fromFile = s.fromFile;
    return t;
  }
  bool Text(const std::string& utf8, int px, bool bold, bool outline, int wrap, TextWrapAlign align,
            UITextImage& out) override {
    const TextCache::Entry* e = texts_.Get(utf8, px, bold, outline, wrap, align);
    if (!e) return false;
    out = {};
    out.body.id = e->body;
    out.outline.id = e->outline;
    out.width = e->width;
    out.height = e->height;
    out.outlinePx = e->outlinePx;
    return true;
  }
  UITexture Target(const std::shared_ptr<RenderTexture>& rt) override {
    UITexture t;
    t.id = owner_.TargetFor(rt);
    return t;
  }
  void SetClip(const SDL_Rect* clip) override { SDL_RenderSetClipRect(r_, clip); }
  void Copy(const UITexture& tex, const SDL_FRect& dst, SDL_Color c) override {
    // The UI side carries textures as untyped const pointers. This painter put SDL textures there
    // itself, so casting back is valid.
    auto* t = static_cast<SDL_Texture*>(const_cast<void*>(tex.id));
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyF(r_, t, nullptr, &dst);
  }
  // A null texture draws the corners in their plain vertex colours.
  void Triangles(const UITexture* tex, const std::vector<SDL_Vertex>& corners) override {
    SDL_Texture* t = tex ? static_cast<SDL_Texture*>(const_cast<void*>(tex->id)) : nullptr;
    if (t) {
      // Modulation is stored in the texture, so a tint left by an earlier Copy of the same texture
      // would otherwise colour these triangles too.
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, t, corners.data(), static_cast<int>(corners.size()), nullptr, 0);
  }

 private:
  SDL_Renderer* r_;
  SpriteCache& sprites_;
  TextCache& texts_;
  Renderer& owner_;
};

}  // namespace

// Members are built in declaration order: the fonts before the caches that take their address, and
// the painter before the UI pass that is handed it. The painter gets *this while the renderer is
// unfinished, so its constructor may only keep the reference.
Renderer::Renderer(SDL_Renderer* target)
    : sdl_(target),
      sprites_(target, &fonts_),
      texts_(target, &fonts_),
      world_(target, sprites_),
      painter_(std::make_unique<SdlUIPainter>(target, sprites_, texts_, *this)),
      ui_(*painter_) {}

// Destroying textures needs the SDL renderer that made them, so the caller must keep it alive
// longer than this object.
Renderer::~Renderer() {
  for (auto& [key, t] : targets_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

SDL_Texture* Renderer::TargetFor(const std::shared_ptr<RenderTexture>& rt) {
  if (!rt) return nullptr;
  int w = std::clamp(rt->width, 1, 4096), h = std::clamp(rt->height, 1, 4096);
  Target& t = targets_[rt.get()];
  // The map key is a bare address, which a new RenderTexture may reuse after the old one is freed.
  // Comparing the locked owner catches that, and a size change also forces a new texture.
  if (t.owner.lock() != rt || t.width != w || t.height != h) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    // Recorded even when creation failed, so the same failing size is not tried again on each
    // request.
    t.owner = rt;
    t.width = w;
    t.height = h;
    if (t.texture) {  // a target nobody has drawn into yet shows nothing, not garbage
      // The caller may be drawing into another target, so that one is put back after the clear.
      SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
      SDL_SetRenderTarget(sdl_, t.texture);
      SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
      SDL_RenderClear(sdl_);
      SDL_SetRenderTarget(sdl_, previous);
    }
  }
  return t.texture;
}

void Renderer::Render(Scene& scene) {
  // A front end may letterbox the game into part of its output: the frame fills the viewport
  // it set (the whole output when it set none).
  SDL_Rect viewport{};
  SDL_RenderGetViewport(sdl_, &viewport);
  int width = viewport.w, height = viewport.h;
  if (width <= 0 || height <= 0) SDL_GetRendererOutputSize(sdl_, &width, &height);
  // Targets whose render texture is gone are freed here, once per frame; erase returns the next
  // valid iterator.
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }

  std::vector<Camera*> cameras;
  Camera::LiveInTreeOrder(scene, cameras);
  // Texture cameras come first, then lower depth before higher. The sort is stable, so cameras of
  // equal depth keep their tree order.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    return ta != tb ? ta : a->depth < b->depth;
  });

  // Collected once, then shared by all the cameras of this frame.
  CollectParticleBillboards(scene, billboards_);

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
    // Held at 1 or more because 0 means never rendered, even if the scene's counter is still 0.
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
      // The screen is cleared opaque whatever alpha the camera's colour has. A clearing camera
      // also wipes what lower-depth cameras drew before it.
      c.a = 1;
      SetDrawColor(sdl_, c);
      SDL_RenderClear(sdl_);
    }
    world_.Draw(scene, *cam, width, height, billboards_);
    lastTriangles_ += world_.lastTriangleCount();
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  ui_.Draw(scene, width, height);
  // The caches count frames here, so this must follow the last sprite or text request of the
  // frame.
  sprites_.EndFrame();
  texts_.EndFrame();
}

}  // namespace engine
