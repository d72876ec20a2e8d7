#pragma once
// A uniform grid over the x/z plane stored as a spatial hash: points are bucketed by cell with
// a counting sort, so a rebuild is two linear passes and no allocation once warmed up. Owned by
// whoever queries it (the grid navigation backend); rebuilt every frame.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class SpatialGrid {
 public:
  // Buckets points[i] (x and z) into square cells of the given size (> 0).
  void Build(std::span<const Vec3> points, float cellSize);

  // Calls fn(index) for every point in the 3 x 3 cells around (x, z): all points within one
  // cell size are included, some farther ones too (callers check the distance). Each index is
  // reported once per query.
  template <class Fn>
  void ForEachNear(float x, float z, Fn&& fn) const {
    if (entries_.empty()) return;
    int32_t cx = CellOf(x), cz = CellOf(z);
    uint32_t seen[9];
    int seenCount = 0;
    for (int32_t dz = -1; dz <= 1; ++dz) {
      for (int32_t dx = -1; dx <= 1; ++dx) {
        uint32_t bucket = Bucket(cx + dx, cz + dz);
        bool repeat = false;
        for (int k = 0; k < seenCount; ++k) repeat = repeat || seen[k] == bucket;
        if (repeat) continue;  // two cells sharing a bucket would report its points twice
        seen[seenCount++] = bucket;
        for (uint32_t e = bucketStart_[bucket]; e < bucketStart_[bucket + 1]; ++e) fn(entries_[e]);
      }
    }
  }

  float cellSize() const { return cellSize_; }
  size_t BucketCount() const { return bucketStart_.empty() ? 0 : bucketStart_.size() - 1; }

 private:
  int32_t CellOf(float v) const { return static_cast<int32_t>(std::floor(v * inverseCell_)); }
  uint32_t Bucket(int32_t cx, int32_t cz) const {
    uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
    return h & mask_;
  }

  float cellSize_ = 1, inverseCell_ = 1;
  uint32_t mask_ = 0;
  std::vector<uint32_t> bucketStart_;  // bucket b holds entries_[bucketStart_[b] .. bucketStart_[b+1])
  std::vector<uint32_t> entries_;      // point indices sorted by bucket, ascending within one
  std::vector<uint32_t> bucketOf_;     // scratch: each point's bucket
};

}  // namespace engine
