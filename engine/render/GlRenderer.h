#pragma once
// Draws a whole scene with OpenGL 3.3 core, in the same order as the software Renderer:
// cameras that film into render textures first (each into a framebuffer of its own), then the
// screen cameras by depth, then the UI as batched quads from the sprite and text atlas. The
// caller owns the context (a window's, or the headless one), keeps it current while calling, and
// names the framebuffer to draw into. Owns every GL object it makes. With $MB_GL_PROFILE set
// it waits for the rasteriser between its passes and prints their times (slower; for
// developers only).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlImageCache.h"
#include "engine/render/GlWorldPass.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UIPass.h"

namespace engine {

class Camera;
class Node;
class Scene;
class GlUIPainter;

class GlRenderer {
 public:
  GlRenderer();  // the context must be current
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False (with the driver's words) when the shaders did not build.
  bool ok() const;
  std::string error() const;

  // Draws the scene into framebuffer (0: the window's), which is width x height pixels.
  void Render(Scene& scene, GLuint framebuffer, int width, int height);
  size_t lastTriangleCount() const { return lastTriangles_; }
  size_t lastDrawCalls() const { return lastDraws_; }
  FontLibrary& fonts() { return fonts_; }
  GlImageCache& images() { return images_; }
  GlWorldPass& world() { return world_; }

  // The colour texture a render texture is drawn into (made or resized on demand).
  GLuint TargetFor(const std::shared_ptr<RenderTexture>& rt);

 private:
  struct Target {
    std::weak_ptr<RenderTexture> owner;
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  void Release(Target& t);
  std::vector<Camera*> cameras_;

  FontLibrary fonts_;
  GlImageCache images_;
  GlWorldPass world_;
  std::unique_ptr<GlUIPainter> painter_;
  UIPass ui_;
  std::map<const RenderTexture*, Target> targets_;
  std::vector<WorldBillboard> billboards_;
  size_t lastTriangles_ = 0, lastDraws_ = 0;
};

}  // namespace engine
