/*
 * Checks shape geometry as plain vertex lists, without drawing anything. UI shapes go from an
 * outline through FillTriangles to a summed area that is compared with hand-worked numbers, while
 * meshes are checked by their bounds, normals and triangle counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/UIShapes.h"

using namespace engine;

namespace {

// Takes three points per triangle and adds half the absolute cross product, so winding does not
// matter. Overlapping triangles count twice and show up as too much area. An empty list gives 0.
float Area(const std::vector<Vec2>& tris) {
  float a = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
    a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

}  // namespace

TEST(UIShapes, FillsKeepTheirShareOfTheArea) {
  // Placed away from the origin and twice as wide as high, so ignoring the position or mixing up
  // the axes changes the result.
  const Rect wide{10, 20, 200, 100};
  const Rect square{0, 0, 100, 100};
  struct Case {
    Rect r;
    FillMethod method;
    int origin;
    float amount;
    float area;
  };
  // The wide rect holds 20000, so 0.3 of it is 6000. None ignores the amount, and -1 counts as 0.
  // In the square each eighth of a turn is a triangle of 1250, so 0.375 gives three of them, 3750.
  const Case cases[] = {
      {wide, FillMethod::Horizontal, 0, 0.3f, 6000},
      {wide, FillMethod::Horizontal, 1, 0.7f, 14000},
      {wide, FillMethod::Vertical, 0, 0.5f, 10000},
      {wide, FillMethod::Vertical, 1, 0.1f, 2000},
      {wide, FillMethod::None, 0, 0.2f, 20000},
      {wide, FillMethod::Horizontal, 0, -1.0f, 0},
      {wide, FillMethod::Radial360, 2, 0.5f, 10000},
      // An eighth of a turn from the top of a wide rect reaches the top edge 50 units right.
      {wide, FillMethod::Radial360, 0, 0.125f, 0.5f * 50 * 50},
      {square, FillMethod::Radial360, 0, 0.125f, 1250},
      {square, FillMethod::Radial360, 3, 0.875f, 8750},
      {square, FillMethod::Radial360, 1, 0.375f, 3750},
      {square, FillMethod::Radial360, 1, 1.0f, 10000},
  };
  for (const Case& c : cases) {
    // Radius 0 gives a plain rectangle, so the expected areas are exact.
    std::vector<Vec2> rect = UIShapes::RoundedRect(c.r, 0, 1);
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << "/" << c.origin << "/" << c.amount);
    EXPECT_NEAR(Area(UIShapes::FillTriangles(rect, c.r, c.method, c.amount, c.origin)), c.area, 1.0f);
  }
}

TEST(UIShapes, RoundedRectStaysInsideAndClampsItsRadius) {
  const Rect r{0, 0, 100, 40};
  std::vector<Vec2> p = UIShapes::RoundedRect(r, 500, 6);  // radius beyond half the height
  // SignedArea2 is twice the area, positive for counter-clockwise points; it is halved below.
  EXPECT_GT(UIShapes::SignedArea2(p), 0) << "counter-clockwise";
  for (Vec2 v : p) {
    EXPECT_GE(v.x, -1e-3f);
    EXPECT_LE(v.x, 100 + 1e-3f);
    EXPECT_GE(v.y, -1e-3f);
    EXPECT_LE(v.y, 40 + 1e-3f);
  }
  // The radius 500 is cut to 20, half the height. That leaves 100 - 2 * 20 = 60 of straight
  // length: 2400 plus about 1257 for the circle. Straight segments fall a little short of the arc,
  // hence the 2% tolerance.
  float pill = 60 * 40 + kPi * 20 * 20;  // a stadium: rect plus a full circle
  EXPECT_NEAR(UIShapes::SignedArea2(p) * 0.5f, pill, pill * 0.02f);
}

TEST(MeshBuilder, ShapesFillTheirSizeWithOutwardNormals) {
  // Three different sizes and an offset on each axis, so a swapped axis or a forgotten offset
  // fails.
  const Vec3 size{2, 1, 0.5f}, offset{1, 2, 3};
  for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Cone, MeshShape::Capsule,
                          MeshShape::Plane, MeshShape::Billboard}) {
    std::vector<MeshTriangle> tris;
    MeshBuilder::Build(shape, size, offset, {1, 1, 1}, tris);
    SCOPED_TRACE(static_cast<int>(shape));
    ASSERT_FALSE(tris.empty());
    // Starts inside out, so the first vertex sets both ends.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (auto& t : tris)
      for (auto& v : t.v) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
        // For a shape around its centre, an outward normal never points back towards that centre.
        // The two flat shapes have no inside and are left out.
        if (shape != MeshShape::Plane && shape != MeshShape::Billboard) {
          EXPECT_GE(Dot(v.normal, v.position - offset), -1e-3f) << "normal points out of the shape";
        }
      }
    Vec3 extent = hi - lo, centre = (lo + hi) * 0.5f;
    EXPECT_NEAR(extent.x, size.x, 1e-3f);
    // A plane ignores its height and a billboard its depth.
    float expectY = shape == MeshShape::Plane ? 0.0f : size.y;
    EXPECT_NEAR(extent.y, expectY, 1e-3f);
    EXPECT_NEAR(extent.z, shape == MeshShape::Billboard ? 0.0f : size.z, 1e-3f);
    EXPECT_NEAR(Distance(centre, offset), 0.0f, 1e-3f);
  }
}

TEST(MeshBuilder, LargeFlatFacesAreSplitByWorldSize) {
  std::vector<MeshTriangle> small, large;
  MeshBuilder::Build(MeshShape::Plane, {1, 0, 1}, {}, {1, 1, 1}, small);
  // Scaled to 6 by 3, the face becomes 18 cells of two triangles, 36 in all; unscaled it stays one
  // cell.
  MeshBuilder::Build(MeshShape::Plane, {1, 0, 1}, {}, {6, 1, 3}, large);  // scaled up by its node
  EXPECT_EQ(small.size(), 2u);
  EXPECT_EQ(large.size(), 2u * 6u * 3u);
}
