/*
 * Opens the game's SDL window and runs frames in it: events, a step of the game, the picture, the
 * debug overlay, then the present. Open tries OpenGL unless software was asked for and falls back
 * to an SDL renderer; from then on gl_ being set or null selects the drawing path. UpdateSizes
 * works out the portrait viewport that drawing, input and FramePixel share. Between frames the
 * window's GL context is not current, so code that touches its objects, Close included, has to
 * make it current first. Run repeats RunFrame and measures the time passed to the next step.
 */
#include "app/window/GameWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/HeadlessGl.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PortraitViewport.h"

namespace mbapp {

GameWindow::GameWindow(WindowOptions options) : options_(std::move(options)) {}

GameWindow::~GameWindow() { Close(); }

bool GameWindow::Open(std::string* error) {
  if (window_) return true;
  // Touches reach the game as touches (the input turns the first finger into the mouse itself).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The reverse direction: the mouse does not produce made-up touches either.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot open a window (no display?): ") + SDL_GetError();
    return false;
  }
  // Noted at once, so that Close gives the subsystems back even when opening fails further on.
  videoStarted_ = true;
  int w = std::max(64, options_.width), h = std::max(64, options_.height);
  SDL_Rect usable;
  // One factor scales both sides, and it is at most 1, so a window is not enlarged. 1080 x 1920 on
  // a usable 1920 x 1040: the height gives 0.92 * 1040 / 1920 = 0.498, the width 1.64, so the
  // window becomes 538 x 957.
  if (options_.fitToDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // Leave room for the title bar; keep the portrait shape.
    float scale = std::min({1.0f, 0.92f * static_cast<float>(usable.h) / static_cast<float>(h),
                            0.92f * static_cast<float>(usable.w) / static_cast<float>(w)});
    w = std::max(64, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    h = std::max(64, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  }
  std::string why;
  // When OpenGl fails it leaves no window behind, so OpenSoftware can make its own without the
  // OpenGL flag; the reason is kept for the announcement below.
  if (options_.renderer != engine::RendererRequest::Software && OpenGl(w, h, &why)) {
    closing_ = false;
    return true;
  }
  // OpenSoftware may fail with the window already made, and Close takes down whatever exists.
  if (!OpenSoftware(w, h, error)) {
    Close();
    return false;
  }
  engine::RendererChoice::Announce(options_.renderer == engine::RendererRequest::Software
                                       ? "renderer: software (SDL), as asked"
                                       : "renderer: software (SDL), OpenGL unavailable: " + why);
  closing_ = false;
  return true;
}

bool GameWindow::OpenGl(int w, int h, std::string* why) {
  if (engine::HeadlessGl::Made()) {
    *why = "this process already draws headless OpenGL frames (EGL), which a GLX window cannot share";
    return false;
  }
  // SDL uses these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  if (!window_) {
    *why = std::string("no OpenGL window: ") + SDL_GetError();
    return false;
  }
  engine::HeadlessGl::ReleaseCurrent();  // headless frames may have drawn on this thread
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_) {
    *why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, glContext_);
  // Vsync paces the loop; without it Run sleeps to 60 Hz itself.
  if (options_.vsync && SDL_GL_SetSwapInterval(1) != 0) options_.vsync = false;
  // options_.vsync is also false here when the driver refused the interval, so Run's pacing
  // follows what was really set.
  if (!options_.vsync) SDL_GL_SetSwapInterval(0);
  gl_ = std::make_unique<engine::GlRenderer>();
  // Undone in reverse order: the renderer first, while its context is still current, then the
  // context, then the window.
  if (!gl_->ok()) {
    *why = "the OpenGL renderer did not start: " + gl_->error();
    gl_.reset();
    SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  // A missing overlay is logged and the window opens all the same.
  if (!overlay_.InitGl(window_, glContext_)) engine::Log::Error("window: the debug overlay could not start");
  // glGetString can answer null, which the message shows as "?".
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  engine::RendererChoice::Announce(std::string("renderer: OpenGL (") + (name ? name : "?") + ", OpenGL " +
                                   (version ? version : "?") + ") in the window" +
                                   (options_.vsync ? ", vsync on" : ""));
  // Current only while a frame draws, so headless frames (screenshots, tests) can use theirs.
  SDL_GL_MakeCurrent(window_, nullptr);
  return true;
}

bool GameWindow::OpenSoftware(int w, int h, std::string* error) {
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (options_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  // SDL's accelerated renderer is GL too, and so can be the window surface under its software
  // one: after headless GL frames both would fail the same way.
  if (engine::HeadlessGl::Made())
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  else
    sdl_ = SDL_CreateRenderer(window_, -1, flags);
  // Reached both when the accelerated renderer failed and when it was not tried.
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!sdl_) {
    if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<engine::Renderer>(sdl_);
  if (!overlay_.Init(window_, sdl_)) engine::Log::Error("window: the debug overlay could not start");
  return true;
}

void GameWindow::Close() {
  // The overlay, the column and the renderer all delete GL objects below, which needs this context
  // current; a headless one is let go first.
  if (glContext_) {
    engine::HeadlessGl::ReleaseCurrent();
    SDL_GL_MakeCurrent(window_, glContext_);
  }
  overlay_.Shutdown();
  if (gl_) ReleaseColumn();
  gl_.reset();        // its objects live in the window's context
  renderer_.reset();  // its textures belong to the SDL renderer
  if (glContext_) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(glContext_);
  }
  glContext_ = nullptr;
  // The renderer draws into the window, so it goes before the window does.
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  sdl_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoStarted_ = false;
}

void GameWindow::UpdateSizes(engine::Scene& scene) {
  int ww = 0, wh = 0;
  // On a high-DPI screen the window's size and its pixels differ: a 540 x 960 window may have 1080
  // x 1920 pixels. The viewport is in pixels, and the bridge gets both sizes to place pointer
  // events. The scene is told the viewport's size, so its screen leaves out the bars.
  SDL_GetWindowSize(window_, &ww, &wh);
  if (gl_)
    SDL_GL_GetDrawableSize(window_, &outputW_, &outputH_);
  else
    SDL_GetRendererOutputSize(sdl_, &outputW_, &outputH_);
  viewport_ = engine::PortraitViewport({static_cast<float>(outputW_), static_cast<float>(outputH_)});
  bridge_.SetSizes(ww, wh, outputW_, outputH_);
  bridge_.SetViewport(viewport_);
  scene.SetScreenSize({viewport_.width, viewport_.height});
}

// A letterboxed GL frame is drawn into a framebuffer of the column's size and copied into the
// middle of the window, between the bars; a full-window frame goes straight to the window.
void GameWindow::DrawGl(engine::Scene& scene) {
  const int vx = static_cast<int>(viewport_.x), vy = static_cast<int>(viewport_.y);
  const int vw = static_cast<int>(viewport_.width), vh = static_cast<int>(viewport_.height);
  if (vx <= 0 && vw >= outputW_) {
    gl_->Render(scene, 0, outputW_, outputH_);
    return;
  }
  // The framebuffer is kept from frame to frame and rebuilt only when the column's size changes,
  // as after a resize.
  if (!column_.framebuffer || column_.width != vw || column_.height != vh) {
    ReleaseColumn();
    glGenFramebuffers(1, &column_.framebuffer);
    glGenRenderbuffers(1, &column_.color);
    glGenRenderbuffers(1, &column_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, column_.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, vw, vh);
    glBindRenderbuffer(GL_RENDERBUFFER, column_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, vw, vh);
    glBindFramebuffer(GL_FRAMEBUFFER, column_.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, column_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, column_.depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    column_.width = vw;
    column_.height = vh;
  }
  gl_->Render(scene, column_.framebuffer, vw, vh);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, outputW_, outputH_);
  // glClear and glBlitFramebuffer both obey the scissor test, so a box left by the render would
  // cut the bars and the copy.
  glDisable(GL_SCISSOR_TEST);
  // The same colour as in DrawBars, so the bars look alike with both renderers.
  glClearColor(0x10 / 255.0f, 0x16 / 255.0f, 0x24 / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, column_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and target have the same size, so pixels are copied one to one. With vx 275 and vw 450
  // the column covers x 275 to 724.
  glBlitFramebuffer(0, 0, vw, vh, vx, vy, vx + vw, vy + vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Needs the GL context current. Resetting the struct clears the names and the size, so the next
// letterboxed frame builds a new one.
void GameWindow::ReleaseColumn() {
  if (column_.framebuffer) glDeleteFramebuffers(1, &column_.framebuffer);
  if (column_.color) glDeleteRenderbuffers(1, &column_.color);
  if (column_.depth) glDeleteRenderbuffers(1, &column_.depth);
  column_ = {};
}

// The columns either side of a letterboxed software frame.
void GameWindow::DrawBars() {
  // The right bar takes what is left over: in a 1000 pixel output with x 275 and w 450 it starts
  // at 725 and is 275 wide.
  int x = static_cast<int>(viewport_.x), w = static_cast<int>(viewport_.width);
  if (x <= 0 && w >= outputW_) return;
  SDL_SetRenderDrawColor(sdl_, 0x10, 0x16, 0x24, 0xFF);
  SDL_Rect left{0, 0, x, outputH_}, right{x + w, 0, outputW_ - x - w, outputH_};
  SDL_RenderFillRect(sdl_, &left);
  SDL_RenderFillRect(sdl_, &right);
}

bool GameWindow::RunFrame(engine::Scene& scene, float dt, const StepFunction& step) {
  if (!window_) return false;
  UpdateSizes(scene);
  auto& input = scene.System<engine::Input>();
  scene.System<engine::EventSystem>();  // presses on the UI need it; the game may have made it already
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) closing_ = true;
    // Done inside the loop, so that events queued behind a resize are placed with the new sizes.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes(scene);
    // The overlay is asked first; what it keeps does not reach the game's input.
    if (overlay_.HandleEvent(e)) continue;
    bridge_.Forward(e, input);
  }
  // After a quit the scene is neither stepped nor drawn again.
  if (closing_) return false;
  // A given step function runs instead of scene.Step, not in addition to it.
  if (step)
    step(dt);
  else
    scene.Step(dt);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 drawStart = SDL_GetPerformanceCounter();
  if (gl_) {
    // The step may have drawn headless frames, so their context is released before the window's is
    // made current.
    engine::HeadlessGl::ReleaseCurrent();
    SDL_GL_MakeCurrent(window_, glContext_);
    DrawGl(scene);
    if (keepFrames_) {
      // GL rows come bottom first; the kept frame is top row first like SDL's.
      std::vector<Uint32> rows(static_cast<size_t>(outputW_) * static_cast<size_t>(outputH_));
      // Read before the overlay is drawn, so the kept frame shows the game alone, and before the
      // swap, after which the back buffer's contents are undefined.
      glReadBuffer(GL_BACK);
      glPixelStorei(GL_PACK_ALIGNMENT, 4);
      // This format and type pack a pixel as 0xAARRGGBB, the layout SDL_PIXELFORMAT_ARGB8888 gives
      // in the software branch, so FramePixel can read both.
      glReadPixels(0, 0, outputW_, outputH_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
      frame_.resize(rows.size());
      for (int y = 0; y < outputH_; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y) * outputW_, outputW_,
                    frame_.begin() + static_cast<std::ptrdiff_t>(outputH_ - 1 - y) * outputW_);
    }
  } else {
    // viewport_.y counts up from the bottom, SDL's rectangles down from the top. In an 800 pixel
    // high output, y 50 and height 600 give a top of 800 - 650 = 150.
    SDL_Rect frame{static_cast<int>(viewport_.x), outputH_ - static_cast<int>(viewport_.y + viewport_.height),
                   static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
    SDL_RenderSetViewport(sdl_, &frame);
    renderer_->Render(scene);
    // Back to the whole output, or the bars and the overlay would be placed inside the column.
    SDL_RenderSetViewport(sdl_, nullptr);
    DrawBars();
    if (keepFrames_) {
      frame_.assign(static_cast<size_t>(outputW_) * static_cast<size_t>(outputH_), 0);
      SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame_.data(), outputW_ * 4);
    }
  }
  Uint64 drawEnd = SDL_GetPerformanceCounter();
  drawMs_ = static_cast<double>(drawEnd - drawStart) * 1000.0 / frequency;
  // Measured from the end of one frame's drawing to the end of the next, so it includes the
  // present, any wait, the events and the step. The first frame has no earlier mark and is
  // skipped.
  if (frameStart_) frameMs_ = static_cast<double>(drawEnd - frameStart_) * 1000.0 / frequency;
  frameStart_ = drawEnd;
  overlay_.SetFrameStats(drawMs_, frameMs_, gl_ ? "OpenGL" : "software",
                         gl_ ? gl_->lastTriangleCount() : renderer_->lastTriangleCount());
  // Comes after the stats, so the readout shows this frame; the overlay's own drawing is not part
  // of drawMs_.
  overlay_.Draw(scene);
  if (gl_) {
    SDL_GL_SwapWindow(window_);
    SDL_GL_MakeCurrent(window_, nullptr);
  } else {
    SDL_RenderPresent(sdl_);
  }
  return !closing_;
}

int GameWindow::Run(engine::Scene& scene, const StepFunction& step) {
  if (!window_) return 1;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  // Nothing has been measured before the first frame, so it gets a nominal sixtieth of a second.
  float dt = 1.0f / 60.0f;
  while (RunFrame(scene, dt, step)) {
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / frequency;
    if (!options_.vsync && elapsed < 1.0 / 60.0) {  // pace a renderer that does not wait for the screen
      // The cast drops the fraction: after a 6 ms frame 10.67 ms remain and the delay asked for is
      // 10. The time is then measured again, so dt holds the real wait.
      SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - elapsed) * 1000.0));
      now = SDL_GetPerformanceCounter();
      elapsed = static_cast<double>(now - last) / frequency;
    }
    last = now;
    // The upper bound keeps a long stall from reaching the game as one huge step. std::clamp needs
    // ordered bounds, so maxFrameSeconds must be at least 0.001.
    dt = std::clamp(static_cast<float>(elapsed), 0.001f, options_.maxFrameSeconds);
  }
  return 0;
}

engine::Color GameWindow::FramePixel(engine::Vec2 screen) const {
  // `screen` counts from the viewport's bottom left, the kept rows from the top. With an output
  // 800 high and the viewport at (275, 0), the point (10, 20) is column 285, row 800 - 1 - 20 =
  // 779. Without a kept frame, or outside it, the answer is Clear.
  int x = static_cast<int>(screen.x + viewport_.x), y = outputH_ - 1 - static_cast<int>(screen.y + viewport_.y);
  if (frame_.empty() || x < 0 || y < 0 || x >= outputW_ || y >= outputH_) return engine::Color::Clear();
  Uint32 p = frame_[static_cast<size_t>(y) * static_cast<size_t>(outputW_) + static_cast<size_t>(x)];
  auto ch = [p](int shift) { return static_cast<float>((p >> shift) & 0xFFu) / 255.0f; };
  // Red, green, blue and alpha out of 0xAARRGGBB: 0xFF101624 gives red 0x10 / 255, about 0.063,
  // and alpha 1.
  return {ch(16), ch(8), ch(0), ch(24)};
}

}  // namespace mbapp
