#pragma once
// A node's world matrix from its parent's and its own position, rotation and scale, for walking
// a whole scene tree each frame: both are affine, so the product skips the bottom row (it stays
// 0 0 0 1) and the rotation goes straight into the matrix instead of turning three axes.
#include "engine/math/Math.h"

namespace engine {

inline Mat4 ChildWorld(const Mat4& parent, Vec3 t, Quat q, Vec3 s) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // The local matrix's columns: the rotated axes scaled, then the position.
  const float local[4][3] = {{(1 - 2 * (yy + zz)) * s.x, 2 * (xy + wz) * s.x, 2 * (xz - wy) * s.x},
                             {2 * (xy - wz) * s.y, (1 - 2 * (xx + zz)) * s.y, 2 * (yz + wx) * s.y},
                             {2 * (xz + wy) * s.z, 2 * (yz - wx) * s.z, (1 - 2 * (xx + yy)) * s.z},
                             {t.x, t.y, t.z}};
  Mat4 out;
  for (int c = 0; c < 4; ++c) {
    const float* l = local[c];
    for (int r = 0; r < 3; ++r)
      out.m[c * 4 + r] =
          parent.m[r] * l[0] + parent.m[4 + r] * l[1] + parent.m[8 + r] * l[2] + (c == 3 ? parent.m[12 + r] : 0.0f);
    out.m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
  }
  return out;
}

}  // namespace engine
