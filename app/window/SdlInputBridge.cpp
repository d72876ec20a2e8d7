/*
 * Pointer events pass through Forward, which converts their positions with ToScreen and injects
 * them into the engine's input. The conversion relies on the sizes and viewport stored beforehand,
 * so these must be current before events are forwarded. ToWindow undoes the same mapping.
 */
#include "app/window/SdlInputBridge.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace mbapp {

using engine::Vec2;

void SdlInputBridge::SetSizes(int windowW, int windowH, int outputW, int outputH) {
  // Both conversions divide by these sizes, so a zero size is raised to 1.
  windowW_ = std::max(1, windowW);
  windowH_ = std::max(1, windowH);
  outputW_ = std::max(1, outputW);
  outputH_ = std::max(1, outputH);
}

Vec2 SdlInputBridge::ToScreen(float x, float y) const {
  float sx = static_cast<float>(outputW_) / static_cast<float>(windowW_);
  float sy = static_cast<float>(outputH_) / static_cast<float>(windowH_);
  // With a 360x640 window, 720x1280 output and viewport x of 0, y of 100, point (90, 160) gives
  // (180, 1280 - 320 - 100) = (180, 860).
  return {x * sx - viewport_.x, static_cast<float>(outputH_) - y * sy - viewport_.y};
}

Vec2 SdlInputBridge::ToWindow(Vec2 screen) const {
  float sx = static_cast<float>(windowW_) / static_cast<float>(outputW_);
  float sy = static_cast<float>(windowH_) / static_cast<float>(outputH_);
  // The viewport offset is in output pixels, so it goes back on before the flip and scaling.
  screen = screen + Vec2{viewport_.x, viewport_.y};
  return {screen.x * sx, (static_cast<float>(outputH_) - screen.y) * sy};
}

bool SdlInputBridge::Forward(const SDL_Event& e, engine::Input& input) const {
  // Mouse buttons: SDL's left, right, middle are the engine's 0, 1, 2.
  auto buttonIndex = [](Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches arrive as touches
      input.InjectMouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can also report a tap as a mouse button; injecting both would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int b = buttonIndex(e.button.button);
      // Other buttons map to -1: nothing is injected, yet the event still counts as handled.
      if (b >= 0)
        input.InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // Flipped wheels report negated amounts, so this restores the usual sign.
      float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.InjectScroll({static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come normalised to the window.
      Vec2 p = ToScreen(e.tfinger.x * static_cast<float>(windowW_), e.tfinger.y * static_cast<float>(windowH_));
      engine::TouchPhase phase = e.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                          : engine::TouchPhase::Moved;
      // The mask keeps the low 31 bits of SDL's 64-bit id, so the int is never negative.
      input.InjectTouch(static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF), phase, p);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace mbapp
