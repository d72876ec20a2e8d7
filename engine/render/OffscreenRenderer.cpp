/*
 * Draws a scene into memory by one of two paths chosen in the constructor: a framebuffer in the
 * shared headless GL context, or an SDL surface with the software renderer. A non-null gl_ marks
 * the GL path, and the other methods branch on it. Render leaves the frame in pixels_ or in the
 * surface, and SavePng and PixelAt read it from there, allowing for the two opposite row orders.
 * RenderSceneToPng keeps finished frame objects in a map and runs Render and SavePng on them.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <map>
#include <tuple>

#include "engine/render/GlApi.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/HeadlessGl.h"
#include "engine/render/PngWriter.h"
#include "engine/resources/AssetPath.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// One GlRenderer for every offscreen frame, made for the data folder it reads its sprite table
// from; kept to the end of the process so glyphs and sprites stay cached between screenshots.
GlRenderer* SharedGl(std::string* why) {
  static GlRenderer* shared = nullptr;
  static std::string root;
  if (shared && root == AssetPath::Root().string()) return shared;
  delete shared;
  shared = nullptr;
  auto* made = new GlRenderer();
  // A renderer that failed to start is not kept, so the next call tries again.
  if (!made->ok()) {
    if (why) *why = made->error();
    delete made;
    return nullptr;
  }
  shared = made;
  root = AssetPath::Root().string();
  return shared;
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : OffscreenRenderer(width, height, RendererChoice::Request()) {}

// Sizes below 1 are raised to 1, so 800 x 0 becomes 800 x 1 and neither path is asked for an empty
// frame.
OffscreenRenderer::OffscreenRenderer(int width, int height, RendererRequest request)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  if (request != RendererRequest::Software) {
    std::string why;
    // Success ends here with no SDL objects made; a failure leaves its reason in fallback_ and
    // goes on to the software path.
    if (StartGl(&why)) return;
    fallback_ = why;
  }
  StartSoftware();
  if (renderer_)
    RendererChoice::Announce(request == RendererRequest::Software
                                 ? "renderer: software (SDL), as asked"
                                 : "renderer: software (SDL), OpenGL unavailable: " + fallback_);
}

bool OffscreenRenderer::StartGl(std::string* why) {
  HeadlessGl* context = HeadlessGl::Acquire(why);
  if (!context) return false;
  // Comes after Acquire because the shared renderer needs a current GL context.
  gl_ = SharedGl(why);
  if (!gl_) return false;
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (why) *why = "the offscreen framebuffer is incomplete";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    // Back to the state before the attempt: with gl_ null, ok(), kind() and the destructor all
    // treat this as a software frame.
    framebuffer_ = color_ = depth_ = 0;
    gl_ = nullptr;
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Sized once for glReadPixels to fill, and zeroed so that a read before the first Render gives
  // transparent black.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  RendererChoice::Announce("renderer: OpenGL (" + context->description() + ") through EGL surfaceless");
  return true;
}

void OffscreenRenderer::StartSoftware() {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("cannot make a ") + std::to_string(width_) + "x" + std::to_string(height_) +
             " frame: " + SDL_GetError();
    // renderer_ stays null on this return and the next, which is how ok() reports the failure.
    return;
  }
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    error_ = std::string("cannot start the software renderer: ") + SDL_GetError();
    return;
  }
  renderer_ = std::make_unique<Renderer>(sdl_);
}

// The GL names belong to the headless context, so it must be current before they are deleted. gl_
// itself is shared with other frames and is left alone. On the software path the surface goes
// last, since the SDL renderer draws into it.
OffscreenRenderer::~OffscreenRenderer() {
  if (gl_ && HeadlessGl::Acquire()) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render(Scene& scene) {
  if (!ok()) return;
  Vec2 previous = scene.screenSize();
  scene.SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
  if (gl_) {
    if (HeadlessGl::Acquire()) {
      gl_->Render(scene, framebuffer_, width_, height_);
      // Bound again for reading so that the result does not depend on which framebuffer the draw
      // left bound.
      glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
      glPixelStorei(GL_PACK_ALIGNMENT, 4);
      glPixelStorei(GL_PACK_ROW_LENGTH, 0);
      // This format and type put alpha in the top byte, then red, green and blue, the same word as
      // SDL's ARGB8888, so PixelAt and PngWriter unpack both paths alike. Rows arrive bottom
      // first.
      glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels_.data());
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
  } else {
    renderer_->Render(scene);
    // SDL may hold draw commands in a batch; flushing makes them reach the surface before its
    // pixels are read.
    SDL_RenderFlush(sdl_);
  }
  scene.SetScreenSize(previous);
}

size_t OffscreenRenderer::lastTriangleCount() const {
  if (gl_) return gl_->lastTriangleCount();
  return renderer_ ? renderer_->lastTriangleCount() : 0;
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
  // $MB_PNG_LEVEL (0..9) trades the file's size for the time it takes; the default is cheap.
  static const int level = [] {
    const char* env = std::getenv("MB_PNG_LEVEL");
    // Exactly one digit is accepted: "9" gives 9, while "10" fails the test on its second
    // character and gives the default. The value is read once, so later changes to the variable
    // have no effect.
    return env && *env >= '0' && *env <= '9' && !env[1] ? *env - '0' : PngWriter::kDefaultLevel;
  }();
  if (gl_) return PngWriter::Write(path, pixels_.data(), width_, height_, width_, true, error, level);
  if (!surface_) {
    if (error) *error = error_;
    return false;
  }
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  // The pitch is in bytes and may include padding, while the writer wants its stride in pixels,
  // hence the division by 4.
  bool ok = PngWriter::Write(path, static_cast<const uint32_t*>(surface_->pixels), width_, height_, surface_->pitch / 4,
                             false, error, level);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return ok;
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  Uint32 p = 0;
  if (gl_) {
    p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  } else {
    if (!surface_) return Color::Clear();
    // Surface rows run from the top: with a height of 100, y = 0 is row 99. The GL pixels already
    // start at the bottom and need no flip.
    int row = height_ - 1 - y;
    p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch)[x];
  }
  // For 0xFF8000FF this gives red 128/255, about 0.5, green 0, blue 1 and alpha 1.
  auto ch = [p](int shift) { return static_cast<float>((p >> shift) & 0xFFu) / 255.0f; };
  return {ch(16), ch(8), ch(0), ch(24)};
}

bool RenderSceneToPng(Scene& scene, int width, int height, const std::string& path, std::string* error) {
  // Kept per size and request: a run of screenshots reuses one frame and its caches.
  // Never destroyed: at exit the GL context and SDL may already be gone.
  static auto* frames = new std::map<std::tuple<int, int, int, std::string>, std::unique_ptr<OffscreenRenderer>>();
  // The request and data folder are part of the key, so changing either gives a new frame instead
  // of one set up for the old choice.
  auto key = std::make_tuple(width, height, static_cast<int>(RendererChoice::Request()), AssetPath::Root().string());
  auto& off = (*frames)[key];
  if (!off) off = std::make_unique<OffscreenRenderer>(width, height);
  if (!off->ok()) {
    if (error) *error = off->error();
    // The message is copied first because erasing destroys the object that off refers to. Without
    // the erase, the broken frame would be found again by later calls.
    frames->erase(key);
    return false;
  }
  off->Render(scene);
  return off->SavePng(path, error);
}

}  // namespace engine
