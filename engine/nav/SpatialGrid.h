#pragma once
// A uniform grid over the x/z plane covering the points' bounding box. Points are sorted into
// cells by a counting sort and kept cell by cell in flat arrays, so a rebuild is a few linear
// passes and the pair walk reads memory in order. Owned by whoever queries it (the grid
// navigation backend); rebuilt every frame.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class SpatialGrid {
 public:
  // Sorts points (x and z) into square cells at least minCellSize wide. Cells grow when the
  // points are spread so far apart that the grid would have many more cells than points.
  void Build(std::span<const Vec3> points, float minCellSize);

  // Calls fn(i, j, squaredDistance) once for every unordered pair of points whose cells touch
  // (including the same cell): every pair closer than cellSize() is among them.
  template <class Fn>
  void ForEachPair(Fn&& fn) const {
    for (uint32_t row = 0; row < rows_; ++row) {
      for (uint32_t col = 0; col < cols_; ++col) {
        uint32_t cell = row * cols_ + col;
        uint32_t begin = cellStart_[cell], end = cellStart_[cell + 1];
        if (begin == end) continue;
        // The same cell and its right neighbour are one run of entries; the three cells of
        // the next row are another. The other four neighbours see this cell from their side.
        uint32_t sameEnd = cellStart_[col + 1 < cols_ ? cell + 2 : cell + 1];
        uint32_t nextBegin = 0, nextEnd = 0;
        if (row + 1 < rows_) {
          uint32_t below = cell + cols_;
          nextBegin = cellStart_[col > 0 ? below - 1 : below];
          nextEnd = cellStart_[col + 1 < cols_ ? below + 2 : below + 1];
        }
        for (uint32_t e = begin; e < end; ++e) {
          float x = x_[e], z = z_[e];
          uint32_t i = index_[e];
          for (uint32_t f = e + 1; f < sameEnd; ++f) {
            float dx = x_[f] - x, dz = z_[f] - z;
            fn(i, index_[f], dx * dx + dz * dz);
          }
          for (uint32_t f = nextBegin; f < nextEnd; ++f) {
            float dx = x_[f] - x, dz = z_[f] - z;
            fn(i, index_[f], dx * dx + dz * dz);
          }
        }
      }
    }
  }

  float cellSize() const { return cellSize_; }
  uint32_t columns() const { return cols_; }
  uint32_t rows() const { return rows_; }

 private:
  float cellSize_ = 1;
  uint32_t cols_ = 0, rows_ = 0;
  std::vector<uint32_t> cellStart_;  // cell c holds entries cellStart_[c] .. cellStart_[c + 1]
  std::vector<float> x_, z_;         // entries: coordinates, cell by cell
  std::vector<uint32_t> index_;      // entries: the point each one stands for
  std::vector<uint32_t> cellOf_;     // scratch: each point's cell
};

}  // namespace engine
