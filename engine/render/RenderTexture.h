#pragma once
// An off-screen target a camera renders into and a raw image shows. The renderer owns the
// pixels (keyed by this object); the game only names the size.
#include <cstdint>
#include <string>

namespace engine {

struct RenderTexture {
  int width = 256;
  int height = 256;
  std::string name;
  uint64_t renderedFrame = 0;  // last frame the renderer filled it (0: never)
};

}  // namespace engine
