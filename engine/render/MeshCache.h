#pragma once
// The triangles of each distinct shape the world pass has drawn, kept between frames so that a
// board full of alike figures builds each part once. Owned by the WorldPass; entries depend
// only on the shape, its size and offset and how finely its flat faces are split.
#include <array>
#include <map>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace engine {

class MeshCache {
 public:
  struct Mesh {
    std::vector<MeshTriangle> triangles;  // node-local, as MeshBuilder makes them
    std::vector<Vec3> points;             // the distinct corner positions, for bounds
    Vec3 lo, hi;                          // node-local bounds
  };

  // The shape's triangles for a node of this lossy scale (built on first use).
  const Mesh& Get(MeshShape shape, Vec3 size, Vec3 offset, Vec3 worldScale);
  size_t size() const { return meshes_.size(); }

 private:
  static constexpr size_t kMaxEntries = 4096;  // a scene with endless odd sizes starts over
  using Key = std::array<float, 10>;
  std::map<Key, Mesh> meshes_;
};

}  // namespace engine
