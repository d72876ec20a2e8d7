#include "engine/nav/SpatialGrid.h"

#include <algorithm>

namespace engine {

void SpatialGrid::Build(std::span<const Vec3> points, float cellSize) {
  cellSize_ = cellSize > 1e-6f ? cellSize : 1e-6f;
  inverseCell_ = 1.0f / cellSize_;
  size_t n = points.size();
  // About two buckets per point keeps collisions between distinct cells rare.
  uint32_t buckets = 16;
  while (buckets < n * 2 && buckets < (1u << 30)) buckets <<= 1;
  mask_ = buckets - 1;
  bucketStart_.assign(static_cast<size_t>(buckets) + 1, 0);
  bucketOf_.resize(n);
  entries_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t b = Bucket(CellOf(points[i].x), CellOf(points[i].z));
    bucketOf_[i] = b;
    ++bucketStart_[static_cast<size_t>(b) + 1];
  }
  for (size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
  // Fill from the back so that indices stay ascending inside a bucket (stable counting sort).
  std::vector<uint32_t>& cursor = bucketOf_;
  for (size_t i = n; i-- > 0;) {
    uint32_t b = cursor[i];
    // bucketStart_[b + 1] is the end of bucket b; count down from it, then restore below.
    entries_[--bucketStart_[static_cast<size_t>(b) + 1]] = static_cast<uint32_t>(i);
  }
  // After the back fill, bucketStart_[b + 1] holds the start of bucket b; shift back by one.
  std::rotate(bucketStart_.begin(), bucketStart_.begin() + 1, bucketStart_.end());
  bucketStart_.back() = static_cast<uint32_t>(n);
}

}  // namespace engine
