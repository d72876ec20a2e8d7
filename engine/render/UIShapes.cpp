/*
 * Builds convex outlines for widgets and cuts them into triangles. RoundedRect makes the outline
 * and FillTriangles turns it, whole or partly filled, into a triangle list; straight fills go
 * through ClipHalfPlane and a fan, radial fills sweep a rim around the rectangle's centre. The
 * functions share no state, but they rely on the outline being convex.
 */
#include "engine/render/UIShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Works for convex polygons only: n points give n - 2 triangles, and an empty clip result adds
// nothing.
void Fan(const std::vector<Vec2>& poly, std::vector<Vec2>& out) {
  for (size_t i = 2; i < poly.size(); ++i) {
    out.push_back(poly[0]);
    out.push_back(poly[i - 1]);
    out.push_back(poly[i]);
  }
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Where the ray from c along d leaves the convex outline.
Vec2 RayExit(const std::vector<Vec2>& poly, Vec2 c, Vec2 d) {
  float best = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], e = poly[(i + 1) % poly.size()] - a;
    float den = Cross(d, e);
    // Solves c + d * t = a + e * s by cross products; an edge parallel to the ray has no single
    // solution. The slack on s below lets a ray through a corner still hit despite rounding. With
    // no hit, best stays 0 and c itself comes back.
    if (std::fabs(den) < 1e-9f) continue;
    Vec2 ac = a - c;
    float t = Cross(ac, e) / den, s = Cross(ac, d) / den;
    if (t > 0 && s >= -1e-4f && s <= 1 + 1e-4f) best = std::max(best, t);
  }
  return c + d * best;
}

}  // namespace

float UIShapes::SignedArea2(const std::vector<Vec2>& poly) {
  float a = 0;
  for (size_t i = 0; i < poly.size(); ++i) a += Cross(poly[i], poly[(i + 1) % poly.size()]);
  return a;
}

std::vector<Vec2> UIShapes::RoundedRect(const Rect& r, float radius, int segments) {
  // A 100 by 40 rectangle caps the radius at 20, where neighbouring arcs meet on the short sides.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  if (radius <= 0.01f)
    return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  segments = std::max(1, segments);
  std::vector<Vec2> out;
  // Corner centres counter-clockwise from the bottom right, each sweeping a quarter turn.
  const Vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                           {r.x + r.width - radius, r.y + r.height - radius},
                           {r.x + radius, r.y + r.height - radius},
                           {r.x + radius, r.y + radius}};
  for (int c = 0; c < 4; ++c) {
    float start = -kPi * 0.5f + static_cast<float>(c) * kPi * 0.5f;
    // Both ends of the arc are included, so 4 segments give 5 points a corner and 20 in all.
    for (int s = 0; s <= segments; ++s) {
      float a = start + kPi * 0.5f * static_cast<float>(s) / static_cast<float>(segments);
      out.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
    }
  }
  return out;
}

std::vector<Vec2> UIShapes::ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 normal, float limit) {
  std::vector<Vec2> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    // Both are positive on the kept side. Where the signs differ the edge crosses the limit: da =
    // 3 and db = -1 put the new point 0.75 of the way from a to b.
    float da = limit - Dot(a, normal), db = limit - Dot(b, normal);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out.size() >= 3 ? out : std::vector<Vec2>{};
}

std::vector<Vec2> UIShapes::FillTriangles(const std::vector<Vec2>& outline, const Rect& rect, FillMethod method,
                                          float amount, int origin) {
  std::vector<Vec2> tris;
  if (outline.size() < 3) return tris;
  amount = Clamp01(amount);
  if (method == FillMethod::None || amount >= 1.0f) {
    Fan(outline, tris);
    return tris;
  }
  if (amount <= 0) return tris;
  if (method == FillMethod::Horizontal) {
    bool fromRight = origin == 1;
    // With x = 0, width 100 and amount 0.3, origin 1 keeps x >= 70, written as -x <= -70 to suit
    // ClipHalfPlane; other origins keep x <= 30.
    float cut = fromRight ? rect.x + rect.width * (1 - amount) : rect.x + rect.width * amount;
    Fan(fromRight ? ClipHalfPlane(outline, {-1, 0}, -cut) : ClipHalfPlane(outline, {1, 0}, cut), tris);
    return tris;
  }
  if (method == FillMethod::Vertical) {
    bool fromTop = origin == 1;
    float cut = fromTop ? rect.y + rect.height * (1 - amount) : rect.y + rect.height * amount;
    Fan(fromTop ? ClipHalfPlane(outline, {0, -1}, -cut) : ClipHalfPlane(outline, {0, 1}, cut), tris);
    return tris;
  }
  // Radial: clockwise from the origin side (0 top, 1 right, 2 bottom, 3 left) around the centre.
  static const Vec2 kStarts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  Vec2 s = kStarts[std::clamp(origin, 0, 3)];
  Vec2 c = rect.Center();
  float sweep = amount * 2 * kPi;
  auto clockwiseAngle = [&](Vec2 p) {
    Vec2 d = p - c;
    // atan2 grows counter-clockwise, so it is negated and wrapped into one positive turn: from the
    // top, a point to the right gives a quarter turn. direction below is the inverse mapping.
    float a = -std::atan2(Cross(s, d), Dot(s, d));
    return a < 0 ? a + 2 * kPi : a;
  };
  auto direction = [&](float theta) {
    float co = std::cos(theta), si = std::sin(theta);
    return Vec2{s.x * co + s.y * si, -s.x * si + s.y * co};
  };
  std::vector<std::pair<float, Vec2>> rim;
  rim.push_back({0.0f, RayExit(outline, c, s)});
  for (Vec2 p : outline) {
    float a = clockwiseAngle(p);
    // A corner at angle zero would only repeat the starting rim point.
    if (a > 1e-5f && a < sweep) rim.push_back({a, p});
  }
  rim.push_back({sweep, RayExit(outline, c, direction(sweep))});
  // The outline runs counter-clockwise from an arbitrary corner, while the sweep needs clockwise
  // order from s. For a unit square at amount 0.25 from the top, the rim becomes (0.5, 1), (1, 1),
  // (1, 0.5), giving two triangles.
  std::sort(rim.begin(), rim.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < rim.size(); ++i) {
    tris.push_back(c);
    tris.push_back(rim[i - 1].second);
    tris.push_back(rim[i].second);
  }
  return tris;
}

}  // namespace engine
