#pragma once
// Turns SDL's mouse, wheel and touch events into the engine's injected input: window points
// (origin top-left) become screen pixels (origin bottom-left, y up) of the drawn frame.
// Stateless apart from the sizes it maps between; the window owns one.
#include <SDL2/SDL.h>

#include "engine/math/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {
class Input;
}

namespace mbapp {

class SdlInputBridge {
 public:
  // Window size in points and the renderer's output in pixels (they differ on high-density screens).
  void SetSizes(int windowW, int windowH, int outputW, int outputH);
  // The part of the output the game is drawn into (output pixels, origin bottom-left); screen
  // points are relative to it. The whole output unless set.
  void SetViewport(engine::Rect viewport) { viewport_ = viewport; }
  engine::Vec2 ToScreen(float windowX, float windowY) const;
  // Window point of a screen pixel (the inverse, for tests and tools).
  engine::Vec2 ToWindow(engine::Vec2 screen) const;

  // Feeds one event to the input; true when it was a pointer event (used or not).
  bool Forward(const SDL_Event& e, engine::Input& input) const;

 private:
  int windowW_ = 1, windowH_ = 1, outputW_ = 1, outputH_ = 1;
  engine::Rect viewport_{0, 0, 0, 0};  // width 0: the whole output
};

}  // namespace mbapp
