#pragma once
// Where a node shows on screen, for scripts and tests that press things by name: a UI node by
// its rect, a 3-D node through the main camera. Screen pixels, origin bottom-left.
#include <optional>

#include "engine/math/Math.h"

namespace engine {

class Node;
class Scene;

// A UI node's rect centre, or a 3-D node's world position seen by the main camera; nothing
// when there is no main camera or the point is behind it.
std::optional<Vec2> ScreenPointOf(Scene& scene, Node& node);
// Active in the scene and on screen: a UI node that is drawn, has some area, overlaps the screen
// and is not clipped away by its scroll views; a 3-D node in front of the main camera, on a
// layer it renders, between its clip planes and inside the screen.
bool IsVisibleOnScreen(Scene& scene, Node& node);

}  // namespace engine
