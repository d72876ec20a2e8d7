#include "app/window/GameWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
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
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot open a window (no display?): ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  int w = std::max(64, options_.width), h = std::max(64, options_.height);
  SDL_Rect usable;
  if (options_.fitToDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // Leave room for the title bar; keep the portrait shape.
    float scale = std::min({1.0f, 0.92f * static_cast<float>(usable.h) / static_cast<float>(h),
                            0.92f * static_cast<float>(usable.w) / static_cast<float>(w)});
    w = std::max(64, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    h = std::max(64, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  }
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (options_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  sdl_ = SDL_CreateRenderer(window_, -1, flags);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!sdl_) {
    if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
    Close();
    return false;
  }
  renderer_ = std::make_unique<engine::Renderer>(sdl_);
  if (!overlay_.Init(window_, sdl_)) engine::Log::Error("window: the debug overlay could not start");
  closing_ = false;
  return true;
}

void GameWindow::Close() {
  overlay_.Shutdown();
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  sdl_ = nullptr;
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoStarted_ = false;
}

void GameWindow::UpdateSizes(engine::Scene& scene) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_, &outputW_, &outputH_);
  viewport_ = engine::PortraitViewport({static_cast<float>(outputW_), static_cast<float>(outputH_)});
  bridge_.SetSizes(ww, wh, outputW_, outputH_);
  bridge_.SetViewport(viewport_);
  scene.SetScreenSize({viewport_.width, viewport_.height});
}

// The columns either side of a letterboxed frame.
void GameWindow::DrawBars() {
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
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes(scene);
    if (overlay_.HandleEvent(e)) continue;
    bridge_.Forward(e, input);
  }
  if (closing_) return false;
  if (step)
    step(dt);
  else
    scene.Step(dt);
  SDL_Rect frame{static_cast<int>(viewport_.x), outputH_ - static_cast<int>(viewport_.y + viewport_.height),
                 static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)};
  SDL_RenderSetViewport(sdl_, &frame);
  renderer_->Render(scene);
  SDL_RenderSetViewport(sdl_, nullptr);
  DrawBars();
  if (keepFrames_) {
    frame_.assign(static_cast<size_t>(outputW_) * static_cast<size_t>(outputH_), 0);
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame_.data(), outputW_ * 4);
  }
  overlay_.Draw(scene);
  SDL_RenderPresent(sdl_);
  return !closing_;
}

int GameWindow::Run(engine::Scene& scene, const StepFunction& step) {
  if (!window_) return 1;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  float dt = 1.0f / 60.0f;
  while (RunFrame(scene, dt, step)) {
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / frequency;
    if (!options_.vsync && elapsed < 1.0 / 60.0) {  // pace a renderer that does not wait for the screen
      SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - elapsed) * 1000.0));
      now = SDL_GetPerformanceCounter();
      elapsed = static_cast<double>(now - last) / frequency;
    }
    last = now;
    dt = std::clamp(static_cast<float>(elapsed), 0.001f, options_.maxFrameSeconds);
  }
  return 0;
}

engine::Color GameWindow::FramePixel(engine::Vec2 screen) const {
  int x = static_cast<int>(screen.x + viewport_.x), y = outputH_ - 1 - static_cast<int>(screen.y + viewport_.y);
  if (frame_.empty() || x < 0 || y < 0 || x >= outputW_ || y >= outputH_) return engine::Color::Clear();
  Uint32 p = frame_[static_cast<size_t>(y) * static_cast<size_t>(outputW_) + static_cast<size_t>(x)];
  auto ch = [p](int shift) { return static_cast<float>((p >> shift) & 0xFFu) / 255.0f; };
  return {ch(16), ch(8), ch(0), ch(24)};
}

}  // namespace mbapp
