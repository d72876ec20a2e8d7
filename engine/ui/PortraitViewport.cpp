#include "engine/ui/PortraitViewport.h"

#include <cmath>

namespace engine {

Rect PortraitViewport(Vec2 output, Vec2 portrait) {
  Rect whole{0, 0, std::floor(output.x), std::floor(output.y)};
  if (whole.width <= 0 || whole.height <= 0 || portrait.x <= 0 || portrait.y <= 0) return whole;
  // Narrower (taller) than the portrait shape: a tall phone; the layout's anchors handle that.
  float width = std::round(whole.height * portrait.x / portrait.y);
  if (width >= whole.width) return whole;
  return {std::floor((whole.width - width) * 0.5f), 0, width, whole.height};
}

}  // namespace engine
