#pragma once
// The desktop window: an SDL2 window drawn with OpenGL 3.3 core through an SDL GL context (or,
// when no context can be made or software is asked for, with SDL's renderer), the real-time
// frame loop (events -> input, step, draw, overlay, present) and the developers' overlay. The
// program's main owns one; tests open one under a virtual display.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/DebugOverlay.h"
#include "app/window/SdlInputBridge.h"
#include "engine/math/Math.h"
#include "engine/render/RendererChoice.h"
#include "engine/ui/UIRect.h"

namespace engine {
class GlRenderer;
class Renderer;
class Scene;
}  // namespace engine

namespace mbapp {

struct WindowOptions {
  std::string title = "Merge Battle";
  int width = 720, height = 1280;  // wished size in pixels: portrait, like a phone
  bool fitToDesktop = true;        // shrink (keeping the shape) to fit the usable desktop
  bool vsync = true;
  float maxFrameSeconds = 0.1f;  // a stall (a drag of the window, a breakpoint) never jumps further
  // Which renderer to use; the process's choice (--renderer, $MB_RENDERER) by default.
  engine::RendererRequest renderer = engine::RendererChoice::Request();
};

class GameWindow {
 public:
  // Advances the game by dt seconds; by default scene.Step(dt).
  using StepFunction = std::function<void(float dt)>;

  explicit GameWindow(WindowOptions options = {});
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window; false with a message when there is no display or no renderer.
  bool Open(std::string* error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // One frame: pending events reach the overlay and the scene's input, the game steps, the
  // frame is drawn and presented. False once the window has been asked to close.
  bool RunFrame(engine::Scene& scene, float dt, const StepFunction& step = {});
  // Frames in real time until the window closes; returns the program's exit code.
  int Run(engine::Scene& scene, const StepFunction& step = {});
  void RequestClose() { closing_ = true; }

  // Keep a copy of each drawn frame (before the overlay) for FramePixel; off by default.
  void SetKeepFrames(bool on) { keepFrames_ = on; }
  // A pixel of the last kept frame, in screen coordinates (origin bottom-left).
  engine::Color FramePixel(engine::Vec2 screen) const;

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return sdl_; }              // software only
  engine::Renderer* renderer() const { return renderer_.get(); }  // software only
  engine::GlRenderer* glRenderer() const { return gl_.get(); }
  engine::RendererKind rendererKind() const {
    return gl_ ? engine::RendererKind::OpenGL : engine::RendererKind::Software;
  }
  // Milliseconds the last frame spent drawing, and its whole time (step, draw, present).
  double lastDrawMs() const { return drawMs_; }
  double lastFrameMs() const { return frameMs_; }
  DebugOverlay& overlay() { return overlay_; }
  const SdlInputBridge& bridge() const { return bridge_; }
  engine::Vec2 screenSize() const { return {static_cast<float>(outputW_), static_cast<float>(outputH_)}; }
  // Where in the output the game is drawn: a portrait column in a landscape window.
  engine::Rect viewport() const { return viewport_; }

 private:
  void UpdateSizes(engine::Scene& scene);
  bool OpenGl(int w, int h, std::string* why);
  bool OpenSoftware(int w, int h, std::string* error);
  void DrawBars();
  void DrawGl(engine::Scene& scene);
  void ReleaseColumn();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<engine::Renderer> renderer_;
  void* glContext_ = nullptr;  // SDL_GLContext
  std::unique_ptr<engine::GlRenderer> gl_;
  double drawMs_ = 0, frameMs_ = 0;
  Uint64 frameStart_ = 0;
  DebugOverlay overlay_;
  SdlInputBridge bridge_;
  bool videoStarted_ = false;
  bool closing_ = false;
  bool keepFrames_ = false;
  int outputW_ = 0, outputH_ = 0;
  engine::Rect viewport_{};
  struct Column {  // the GL framebuffer a letterboxed frame is drawn into
    unsigned framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  } column_;
  std::vector<Uint32> frame_;  // ARGB, top row first
};

}  // namespace mbapp
