#pragma once
// The part of a screen the game draws into and takes presses from: the whole screen when it is
// at least as tall as the game's portrait shape, otherwise a centred portrait column with bars
// either side, so a landscape window keeps the phone layout instead of spreading the interface
// over the board. Front ends (window, headless frames) apply it; the scene only sees its size.
#include "engine/math/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {

// In whole pixels of the output, origin at the output's bottom-left.
Rect PortraitViewport(Vec2 output, Vec2 portrait = {720, 1280});

}  // namespace engine
