#pragma once
// Marks the root of a figure (a soldier and its parts). While the figure is small on screen and
// stands as it stood the frame before (breathing only moves it as a whole), the GL renderer
// draws it from a picture it painted of it, with the depth of every pixel, instead of drawing
// its parts again: a late board holds hundreds of figures of dozens of parts each. Owned by
// its node; carries nothing.
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class FigureRoot final : public Component {
 public:
  std::string TypeName() const override { return "FigureRoot"; }
};

}  // namespace engine
