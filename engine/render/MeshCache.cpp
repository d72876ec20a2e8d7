/*
 * Looks up a shape's triangles by everything that can change them, and builds them with
 * MeshBuilder on a miss. Each new entry also gets its distinct corner points and, from those, its
 * bounds.
 */
#include "engine/render/MeshCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

const MeshCache::Mesh& MeshCache::Get(MeshShape shape, Vec3 size, Vec3 offset, Vec3 worldScale) {
  // Only boxes and planes split their faces by world size; the scale matters through that alone.
  float px = 0, py = 0, pz = 0;
  if (shape == MeshShape::Box || shape == MeshShape::Plane) {
    // A box 1 wide at scale 1.2 or 1.9 gives 2 pieces either way, so both share one entry.
    px = static_cast<float>(MeshBuilder::Pieces(size.x * std::fabs(worldScale.x)));
    py = static_cast<float>(MeshBuilder::Pieces(size.y * std::fabs(worldScale.y)));
    pz = static_cast<float>(MeshBuilder::Pieces(size.z * std::fabs(worldScale.z)));
  }
  Key key{static_cast<float>(shape), size.x, size.y, size.z, offset.x, offset.y, offset.z, px, py, pz};
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  // Clearing ends the life of every reference handed out before; a plain insertion leaves them
  // valid.
  if (meshes_.size() >= kMaxEntries) meshes_.clear();

  Mesh mesh;
  MeshBuilder::Build(shape, size, offset, worldScale, mesh.triangles);
  for (const MeshTriangle& t : mesh.triangles)
    for (const MeshVertex& v : t.v) mesh.points.push_back(v.position);
  // Ordering by x, then y, then z puts equal corners side by side, as std::unique needs.
  auto less = [](Vec3 a, Vec3 b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
  };
  std::sort(mesh.points.begin(), mesh.points.end(), less);
  mesh.points.erase(std::unique(mesh.points.begin(), mesh.points.end(),
                                [](Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }),
                    mesh.points.end());
  // Starts inside out so that the first point sets both bounds.
  mesh.lo = {1e30f, 1e30f, 1e30f};
  mesh.hi = {-1e30f, -1e30f, -1e30f};
  for (Vec3 p : mesh.points) {
    mesh.lo = {std::min(mesh.lo.x, p.x), std::min(mesh.lo.y, p.y), std::min(mesh.lo.z, p.z)};
    mesh.hi = {std::max(mesh.hi.x, p.x), std::max(mesh.hi.y, p.y), std::max(mesh.hi.z, p.z)};
  }
  return meshes_.emplace(key, std::move(mesh)).first->second;
}

}  // namespace engine
