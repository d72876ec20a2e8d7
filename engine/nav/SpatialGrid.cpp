#include "engine/nav/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SpatialGrid::Build(std::span<const Vec3> points, float minCellSize) {
  size_t n = points.size();
  cols_ = rows_ = 0;
  cellStart_.assign(1, 0);
  x_.resize(n);
  z_.resize(n);
  index_.resize(n);
  if (n == 0) return;

  float minX = points[0].x, maxX = minX, minZ = points[0].z, maxZ = minZ;
  for (const Vec3& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  // Keep the cell count within a few per point: a stray unit far off the field then costs
  // everybody some extra candidates instead of a huge empty grid.
  double width = static_cast<double>(maxX) - minX, depth = static_cast<double>(maxZ) - minZ;
  double cell = std::max(static_cast<double>(minCellSize), 1e-4);
  double maxCells = 4.0 * static_cast<double>(n) + 64.0;
  double cells = (std::floor(width / cell) + 1) * (std::floor(depth / cell) + 1);
  if (cells > maxCells) cell *= std::sqrt(cells / maxCells) * 1.01;
  while ((std::floor(width / cell) + 1) * (std::floor(depth / cell) + 1) > maxCells) cell *= 1.1;
  cellSize_ = static_cast<float>(cell);
  cols_ = static_cast<uint32_t>(std::floor(width / cell)) + 1;
  rows_ = static_cast<uint32_t>(std::floor(depth / cell)) + 1;

  size_t cellCount = static_cast<size_t>(cols_) * rows_;
  cellStart_.assign(cellCount + 1, 0);
  cellOf_.resize(n);
  double inverse = 1.0 / cell;
  for (size_t i = 0; i < n; ++i) {
    auto col = std::min(static_cast<uint32_t>((static_cast<double>(points[i].x) - minX) * inverse), cols_ - 1);
    auto row = std::min(static_cast<uint32_t>((static_cast<double>(points[i].z) - minZ) * inverse), rows_ - 1);
    uint32_t c = row * cols_ + col;
    cellOf_[i] = c;
    ++cellStart_[c + 1];
  }
  for (size_t c = 1; c <= cellCount; ++c) cellStart_[c] += cellStart_[c - 1];
  // Back to front, so entries keep ascending point order within a cell (stable sort); each
  // cell's end moves down to its start on the way.
  std::vector<uint32_t>& fill = cellOf_;
  for (size_t i = n; i-- > 0;) {
    uint32_t e = --cellStart_[fill[i] + 1];
    x_[e] = points[i].x;
    z_[e] = points[i].z;
    index_[e] = static_cast<uint32_t>(i);
  }
  // cellStart_[c + 1] now holds the start of cell c: shift everything down by one.
  std::rotate(cellStart_.begin(), cellStart_.begin() + 1, cellStart_.end());
  cellStart_.back() = static_cast<uint32_t>(n);
}

}  // namespace engine
