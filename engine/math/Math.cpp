/*
 * Implements the rotation, interpolation, colour parsing and 4x4 matrix maths declared in the
 * header. Rotations are built as quaternions from an axis, Euler angles or a look direction,
 * combined by multiplication, and turned into matrix columns by TRS. The rotation formulas expect
 * unit quaternions, which is why LookRotation and the near-parallel path of Slerp normalize their
 * results. Degenerate input such as a zero direction or a singular matrix mostly gets a plain
 * fallback value instead of a division by zero. The functions keep no state between calls.
 */
#include "engine/math/Math.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace engine {

float AngleBetween(Vec3 a, Vec3 b) {
  float la = a.Length(), lb = b.Length();
  if (la < 1e-6f || lb < 1e-6f) return 0;
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  float c = std::clamp(Dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

// Direction and length are interpolated apart. From (2,0,0) to (0,0,4) at t = 0.5 the length is 3
// and both direction weights are 0.707, giving about (2.12, 0, 2.12).
Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  float la = a.Length(), lb = b.Length();
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  Vec3 na = a / la, nb = b / lb;
  float c = std::clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(c);
  float len = Lerp(la, lb, t);
  // Nearly parallel directions make sin(theta) vanish as a divisor; a normalized straight blend is
  // just as good there.
  if (theta < 1e-4f) return Lerp(na, nb, t).Normalized() * len;
  float s = std::sin(theta);
  Vec3 dir = na * (std::sin((1 - t) * theta) / s) + nb * (std::sin(t * theta) / s);
  return dir * len;
}

Color Color::FromHex(const char* text, Color fallback) {
  if (!text || text[0] != '#') return fallback;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return fallback;
  // Alpha starts at 255, so the six-digit form is opaque: "#FF8000" gives about (1, 0.502, 0, 1).
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    char buf[3] = {text[1 + i * 2], text[2 + i * 2], 0};
    char* end = nullptr;
    unsigned long part = std::strtoul(buf, &end, 16);
    // strtoul must consume both characters; "1G" stops after the first and yields the fallback.
    if (end != buf + 2) return fallback;
    v[i] = static_cast<unsigned>(part);
  }
  return {static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f, static_cast<float>(v[2]) / 255.0f,
          static_cast<float>(v[3]) / 255.0f};
}

// A quaternion stores the half angle: 90 degrees about Y gives about (0, 0.707, 0, 0.707).
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  // Z first, then X, then Y (each about the fixed world axes).
  return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 dir, Vec3 up) {
  Vec3 f = dir.Normalized();
  if (f.SqrLength() < 1e-12f) return {};
  Vec3 r = Cross(up, f);
  // dir is parallel to up, so their cross product gives no right axis. World forward stands in for
  // up, and if dir lies along that too, world right is used directly.
  if (r.SqrLength() < 1e-12f)
    r = Cross(Vec3::Forward(), f).SqrLength() > 1e-12f ? Cross(Vec3::Forward(), f) : Vec3::Right();
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times one quaternion component, so the cases choose one that is
  // well away from zero. Looking along -Z gives the diagonal (-1, 1, -1): the trace is negative,
  // the m11 case applies with s = 4, and the result is (0, 1, 0, 0), a half turn about Y.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

static float WrapDegrees(float a) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 below. Values within 0.0005 of a
  // full turn snap to 0, which hides rounding noise around zero.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 359.9995f) a = 0;
  return a;
}

// X comes from asin and so lies within 90 degrees of zero before wrapping. Other inputs return as
// an equivalent triple: Euler(120, 0, 0) reads back as about (60, 180, 180).
Vec3 Quat::ToEuler() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  float sinX = 2 * (w * x - y * z);
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // With X near 90 degrees up or down, Y and Z turn about the same axis and cannot be told apart,
  // so the whole turn goes to Y and Z is set to 0.
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * -kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRad2Deg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

// The product applies o first, then this rotation; swapping the operands changes the result.
Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds for unit quaternions only.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-9f) return {};
  return {x / l, y / l, z / l, w / l};
}

Quat Slerp(Quat a, Quat b, float t) {
  float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b when the dot product is negative takes the shorter
  // way round.
  if (c < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    c = -c;
  }
  // Covers the tiny sin(theta) of close rotations, and also a dot product that rounding has lifted
  // above 1, before acos sees it.
  if (c > 0.9995f) {
    return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}.Normalized();
  }
  float theta = std::acos(c);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float AngleBetween(Quat a, Quat b) {
  // The absolute value treats q and -q as equal, so the angle stays within 0 to 180 degrees.
  float c = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(c, 1.0f)) * kRad2Deg;
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Mat4 out;
  // The columns are the rotated, scaled axes, so a point is scaled first, then rotated, then moved
  // by t.
  Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
  out.m[0] = cx.x;
  out.m[1] = cx.y;
  out.m[2] = cx.z;
  out.m[3] = 0;
  out.m[4] = cy.x;
  out.m[5] = cy.y;
  out.m[6] = cy.z;
  out.m[7] = 0;
  out.m[8] = cz.x;
  out.m[9] = cz.y;
  out.m[10] = cz.z;
  out.m[11] = 0;
  out.m[12] = t.x;
  out.m[13] = t.y;
  out.m[14] = t.z;
  out.m[15] = 1;
  return out;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
  Mat4 p;
  float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
  // A new Mat4 is the identity; its 1 at (3, 3) would otherwise spoil w.
  std::fill(std::begin(p.m), std::end(p.m), 0.0f);
  p.At(0, 0) = t / aspect;
  p.At(1, 1) = t;
  // With n = 1 and f = 3 these two terms are 2 and -3: z = 1 maps to -1 / 1 = -1 and z = 3 to 3 /
  // 3 = 1, after the divide by w, which row 3 sets to z.
  p.At(2, 2) = (f + n) / (f - n);
  p.At(2, 3) = -2 * f * n / (f - n);
  p.At(3, 2) = 1;
  return p;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
      r.At(rr, c) = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // Affine matrices give w = 1 and skip the divide; a w near zero returns the undivided
  // coordinates.
  if (std::fabs(w) > 1e-9f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Mat4 Mat4::Inverse() const {
  // Gauss-Jordan on a copy; fine for the handful of inversions a frame needs.
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = At(r, c);
      a[r][c + 4] = r == c ? 1.0f : 0.0f;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    // The largest remaining entry becomes the pivot, which limits rounding error and copes with a
    // zero on the diagonal.
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    if (std::fabs(a[pivot][c]) < 1e-12f) return Identity();
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    float inv = 1.0f / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= inv;
    // Clears the column above and below the pivot, so the left half ends as the identity and the
    // right half as the inverse.
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      float f = a[r][c];
      if (f == 0) continue;
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  Mat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.At(r, c) = a[r][c + 4];
  return out;
}

}  // namespace engine
