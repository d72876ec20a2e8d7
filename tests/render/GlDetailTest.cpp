// The GL renderer's level of detail: far things get fewer triangles, but what the eye can see of
// them stays on screen. Run on OpenGL; where no context can be made they are skipped, saying so.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "render/GlSceneFixture.h"

using namespace engine;

namespace {

class GlDetailTest : public rendertest::GlSceneFixture<> {
 protected:
  void SetUp() override { StartGl({0, 0, 0}, {0, 0, 10}, Color::FromHex("#000000")); }
  Node* Add(MeshShape shape, Vec3 pos, Vec3 size, Color c) {
    MeshRenderer* mr = AddMesh("thing", shape, pos, size, c);
    mr->material.unlit = true;
    return mr->node();
  }
  // World units one pixel spans at distance z, straight ahead.
  float PixelAt(float z) const {
    const float t = 1.0f / std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    return z / (0.5f * t * static_cast<float>(kH));
  }
  // Moves a node at depth z so that its centre lands on a pixel's centre; that pixel.
  std::pair<int, int> OntoPixelCentre(Node* n) {
    Vec3 p = n->position();
    Vec3 s = camera->WorldToScreenPoint(p);
    const float unit = PixelAt(p.z);
    const float dx = std::floor(s.x) + 0.5f - s.x, dy = std::floor(s.y) + 0.5f - s.y;
    n->SetPosition({p.x + dx * unit, p.y - dy * unit, p.z});  // screen y runs down
    Vec3 landed = camera->WorldToScreenPoint(n->position());
    return {static_cast<int>(std::floor(landed.x)), static_cast<int>(std::floor(landed.y))};
  }
  static bool Red(Color c) { return c.r > 0.7f && c.g < 0.3f && c.b < 0.3f; }
};

}  // namespace

TEST_F(GlDetailTest, ABoxSmallerThanAPixelStillColoursThePixelItCovers) {
  // Each of its faces covers less than a pixel, too little to be worth drawing on its own:
  // the biggest one stays, so the box does not vanish from the pixel whose centre it covers.
  const float z = 10;
  Node* box = Add(MeshShape::Box, {0, 0, z}, Vec3{0.8f, 0.8f, 0.8f} * PixelAt(z), Color::FromHex("#FF2010"));
  auto [x, y] = OntoPixelCentre(box);
  Draw();
  EXPECT_TRUE(Red(off->PixelAt(x, y))) << "pixel " << x << "," << y;
}

TEST_F(GlDetailTest, FarRoundShapesKeepTheirOutline) {
  // A ball of about 12 pixels (drawn at the coarsest level) and one of about 120 (the finest):
  // the pixels well inside each are the ball's, those just outside are not.
  const float z = 20;
  struct Ball {
    float pixels, offset;  // across, and where from the middle (pixels)
    Node* node;
    std::pair<int, int> at;
  };
  Ball balls[] = {{12, 110, nullptr, {}}, {120, -80, nullptr, {}}};
  for (Ball& b : balls) {
    const float r = 0.5f * b.pixels * PixelAt(z);
    b.node = Add(MeshShape::Sphere, {b.offset * PixelAt(z), 0, z}, {2 * r, 2 * r, 2 * r}, Color::FromHex("#FF2010"));
    b.at = OntoPixelCentre(b.node);
  }
  Draw();
  for (const Ball& b : balls) {
    auto [x, y] = b.at;
    const int inside = static_cast<int>(0.35f * b.pixels), outside = static_cast<int>(0.5f * b.pixels) + 2;
    for (auto [dx, dy] : {std::pair{inside, 0}, {-inside, 0}, {0, inside}, {0, -inside}})
      EXPECT_TRUE(Red(off->PixelAt(x + dx, y + dy))) << b.pixels << " px ball, inside at " << dx << "," << dy;
    for (auto [dx, dy] : {std::pair{outside, 0}, {-outside, 0}, {0, outside}, {0, -outside}})
      EXPECT_FALSE(Red(off->PixelAt(x + dx, y + dy))) << b.pixels << " px ball, outside at " << dx << "," << dy;
  }
}
