#pragma once
// Flat outlines for UI drawing: rounded rectangles, and the part of a shape an image's fill
// amount keeps (horizontal, vertical or radial). Outlines are convex polygons in the widget's
// local units, counter-clockwise, y up; a radial fill comes back as a fan around its centre.
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"

namespace engine {

class UIShapes {
 public:
  // A rectangle, with its corners rounded by radius (clamped to half the shorter side).
  static std::vector<Vec2> RoundedRect(const Rect& r, float radius, int segmentsPerCorner);
  // Keeps the part of a convex outline on the side where dot(p, normal) <= limit.
  static std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 normal, float limit);
  // Triangles (three points each) covering what a fill keeps of the outline inside rect.
  static std::vector<Vec2> FillTriangles(const std::vector<Vec2>& outline, const Rect& rect, FillMethod method,
                                         float amount, int origin);
  // Twice the signed area (positive: counter-clockwise).
  static float SignedArea2(const std::vector<Vec2>& poly);
};

}  // namespace engine
