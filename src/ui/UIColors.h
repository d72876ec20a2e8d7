#pragma once
// The few colours the screens set from code (the rest is in the layout files).
#include "engine/math/Math.h"

struct UIColors {
  // A price the player cannot pay yet.
  static constexpr engine::Color PriceShort() { return {1.0f, 0.3f, 0.28f, 1}; }
  // A button whose offer has been used up for now (it still answers with a tip).
  static constexpr engine::Color Spent() { return {0.55f, 0.55f, 0.6f, 1}; }
  static constexpr engine::Color Normal() { return {1, 1, 1, 1}; }
};
