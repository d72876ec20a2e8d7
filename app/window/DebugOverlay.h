#pragma once
// The developers' overlay over the game window (Dear ImGui): a console line that runs debug
// commands ("name 5") and a scene inspector (node tree, active flags, transforms, components).
// F1 or the backquote key shows and hides it. Owned by the GameWindow.
#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

struct ImGuiContext;

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace mbapp {

class DebugOverlay {
 public:
  // Runs one console line and answers what to print ("ok", "unknown command: x", ...);
  // without one the process-wide DebugConsole runs it.
  using CommandRunner = std::function<std::string(const std::string& line)>;

  DebugOverlay();
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // With the SDL renderer's backend, or (InitGl) the OpenGL 3 one for a window with a GL context.
  // Only remembers them: the overlay starts the first time it is drawn.
  bool Init(SDL_Window* window, SDL_Renderer* renderer);
  bool InitGl(SDL_Window* window, void* glContext);
  void Shutdown();
  void SetCommandRunner(CommandRunner runner) { runner_ = std::move(runner); }

  // Looks at every event first: true when the overlay keeps it from the game (its toggle key,
  // and pointer or keys while the overlay is using them).
  bool HandleEvent(const SDL_Event& e);
  bool visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  // Builds and draws the overlay over the frame (nothing while hidden).
  void Draw(engine::Scene& scene);
  // What the frame-time readout shows: the last frame's drawing time, its whole time, the
  // renderer's name and its triangle count.
  void SetFrameStats(double drawMs, double frameMs, const std::string& renderer, size_t triangles);

  // Runs a line as if typed, and keeps it and its answer in the console's lines.
  std::string ExecuteLine(const std::string& line);
  const std::vector<std::string>& consoleLines() const { return lines_; }
  // True when the overlay's font has a glyph for every character of the text (false before Init;
  // loads the font when it is not loaded yet).
  bool CanShow(const std::string& utf8) const;

 private:
  void DrawConsole();
  void DrawFrameTime();
  void DrawInspector(engine::Scene& scene);
  void DrawNode(engine::Node& node);
  void DrawDetails(engine::Node& node);

  bool Remember(SDL_Window* window, SDL_Renderer* renderer, void* glContext);
  bool MakeContext() const;
  bool Ready();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  void* glContext_ = nullptr;  // set for the OpenGL backend, null for the SDL renderer's
  mutable ImGuiContext* context_ = nullptr;
  bool ready_ = false;   // backends started
  bool failed_ = false;  // ... and they could not be
  double drawMs_ = 0, frameMs_ = 0, averageMs_ = 0;
  std::string rendererName_;
  size_t triangles_ = 0;
  bool visible_ = false;
  bool swallowText_ = false;  // the backquote that opened the overlay is not typed into it
  bool focusInput_ = false;
  CommandRunner runner_;
  std::vector<std::string> lines_;
  char input_[256] = {};
  engine::Handle<engine::Node> selected_;
};

}  // namespace mbapp
