#pragma once
// Triangles of the simple shapes a MeshRenderer names, in the node's local space with the
// renderer's size and offset applied. Large flat faces are split into pieces about one world
// unit across so that depth sorting stays right for things standing on them.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;  // outward, unit length (smooth on round shapes)
  Vec2 uv;      // texture coordinates, v down
};

struct MeshTriangle {
  MeshVertex v[3];
};

class MeshBuilder {
 public:
  // Appends the shape's triangles. worldScale is the node's lossy scale (for splitting faces).
  // A billboard comes out as a quad in the local XY plane facing -Z; the renderer turns it to
  // the camera.
  // detail 0 is the full shape; higher levels use fewer segments on round shapes (the GL
  // renderer's level of detail for small figures on screen).
  static constexpr int kDetailLevels = 5;
  static void Build(MeshShape shape, Vec3 size, Vec3 offset, Vec3 worldScale, std::vector<MeshTriangle>& out,
                    int detail = 0);
  // How many pieces a flat face of this world length is split into (what worldScale changes).
  static int Pieces(float worldLength);
};

}  // namespace engine
