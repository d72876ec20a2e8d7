/*
 * Draws one frame of a scene in three stages: the cameras with a target texture, the screen
 * cameras, then the UI on top. Render sorts the cameras so targets are filled before anything
 * samples them, and resets and sums the triangle and draw counts. TargetFor makes the framebuffers
 * on demand, both for Render and for the UI painter, which calls back here when it shows a render
 * texture. They share the targets_ map, whose entries Render drops once their owner is gone. GL
 * calls run throughout, destructor included, so the context must be current.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/render/GlUIPainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

// Members are built in the order the header declares them, and each needs the ones before it:
// fonts_, images_, world_, painter_, ui_. The painter gets *this before targets_ exists, so its
// constructor may only keep the reference.
GlRenderer::GlRenderer()
    : images_(&fonts_), world_(images_), painter_(std::make_unique<GlUIPainter>(images_, *this)), ui_(*painter_) {}

GlRenderer::~GlRenderer() {
  for (auto& [key, t] : targets_) Release(t);
}

bool GlRenderer::ok() const { return world_.ok() && painter_->ok(); }

// If both passes failed, the world pass's error is the one reported.
std::string GlRenderer::error() const { return !world_.ok() ? world_.error() : painter_->error(); }

// Zeroing the names makes a second Release do nothing. Owner and size stay as they were; TargetFor
// rewrites them after making new objects.
void GlRenderer::Release(Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t.framebuffer = t.color = t.depth = 0;
}

// Returns 0 for a null texture. Sizes are clamped, so a width of 0 becomes 1 and 5000 becomes
// 4096.
GLuint GlRenderer::TargetFor(const std::shared_ptr<RenderTexture>& rt) {
  if (!rt) return 0;
  int w = std::clamp(rt->width, 1, 4096), h = std::clamp(rt->height, 1, 4096);
  Target& t = targets_[rt.get()];
  // The map is keyed by raw address, which a new RenderTexture can reuse after an old one dies;
  // comparing the owner catches that. A fresh entry has no owner, so it is built here too.
  if (t.owner.lock() != rt || t.width != w || t.height != h) {
    Release(t);
    GLint previous = 0;
    // The UI painter can get here in the middle of its pass, and its End binds no framebuffer of
    // its own, so the binding is put back below.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 is allocated. The default minifying filter wants mipmaps, and without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // A target nobody has drawn into yet shows nothing, not garbage.
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    t.owner = rt;
    t.width = w;
    t.height = h;
  }
  return t.color;
}

void GlRenderer::Render(Scene& scene, GLuint framebuffer, int width, int height) {
  // Entries hold only a weak reference, so a dead texture's GL objects are freed here, at the next
  // frame.
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.owner.expired()) {
      Release(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
  Camera::LiveInTreeOrder(scene, cameras_);
  std::vector<Camera*>& cameras = cameras_;
  // Target cameras come first, then lower depth first; the stable sort keeps tree order on ties. A
  // target camera of depth 5 and screen cameras of 0 and -1 run as 5, -1, 0.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    return ta != tb ? ta : a->depth < b->depth;
  });
  CollectParticleBillboards(scene, billboards_);

  lastTriangles_ = lastDraws_ = 0;
  // glClear obeys the scissor box and the depth mask, so leftovers of either would spoil the
  // clears below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearDepth(1);
  for (Camera* cam : cameras) {
    if (!cam->targetTexture) continue;
    if (!TargetFor(cam->targetTexture)) continue;
    Target& t = targets_[cam->targetTexture.get()];
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    // Depth is cleared for every camera; without clearWithColor the colours already in the target
    // stay.
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (cam->clearWithColor) {
      glClearColor(cam->clearColor.r, cam->clearColor.g, cam->clearColor.b, cam->clearColor.a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    world_.Draw(scene, *cam, cam->targetTexture->width, cam->targetTexture->height, billboards_);
    static const bool prof = std::getenv("MB_GL_PROFILE") != nullptr;
    if (prof)
      std::fprintf(stderr, "gl: target camera %s %dx%d: %zu instances\n", cam->node()->name().c_str(), t.width,
                   t.height, world_.lastInstanceCount());
    lastTriangles_ += world_.lastTriangleCount();
    lastDraws_ += world_.lastDrawCalls();
    // Stores at least 1, even when the frame count is still 0.
    cam->targetTexture->renderedFrame = std::max<uint64_t>(1, scene.frameCount());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  const Color back = Renderer::kBackdrop;
  glClearColor(back.r, back.g, back.b, back.a);
  // Cleared before the loop, so the backdrop shows even with no screen camera.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* cam : cameras) {
    if (cam->targetTexture) continue;
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;  // each camera draws over the last, as in the software pass
    if (cam->clearWithColor) {
      // Alpha is forced to 1 on the screen, whereas a target keeps the camera's own clear alpha.
      glClearColor(cam->clearColor.r, cam->clearColor.g, cam->clearColor.b, 1);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    static const bool prof = std::getenv("MB_GL_PROFILE") != nullptr;
    // Empties the queue first, so the times below cover only this camera: a to b is submission, b
    // to c the wait for drawing.
    if (prof) glFinish();
    auto a = std::chrono::steady_clock::now();
    world_.Draw(scene, *cam, width, height, billboards_);
    auto b = std::chrono::steady_clock::now();
    if (prof) glFinish();
    auto c = std::chrono::steady_clock::now();
    if (prof)
      std::fprintf(stderr, "gl: world submit %.1f ms, finish %.1f ms, %zu instances, %zu draws\n",
                   std::chrono::duration<double, std::milli>(b - a).count(),
                   std::chrono::duration<double, std::milli>(c - b).count(), world_.lastInstanceCount(),
                   world_.lastDrawCalls());
    lastTriangles_ += world_.lastTriangleCount();
    lastDraws_ += world_.lastDrawCalls();
  }
  static const bool profile = std::getenv("MB_GL_PROFILE") != nullptr;
  auto tick = [] {
    glFinish();
    return std::chrono::steady_clock::now();
  };
  auto t0 = profile ? tick() : std::chrono::steady_clock::time_point{};
  // The UI pass only queues between Begin and End; End issues the draws, so the draw count is read
  // after it, and EndFrame waits until the atlas has been drawn from.
  painter_->Begin(width, height);
  ui_.Draw(scene, width, height);
  painter_->End();
  lastDraws_ += painter_->drawCalls();
  images_.EndFrame();
  if (profile) {
    auto t1 = tick();
    std::fprintf(stderr, "gl: ui %.1f ms, %zu ui draws, %zu draws total, %zu triangles\n",
                 std::chrono::duration<double, std::milli>(t1 - t0).count(), painter_->drawCalls(), lastDraws_,
                 lastTriangles_);
  }
}

}  // namespace engine
