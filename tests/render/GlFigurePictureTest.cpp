// Small figures standing still are drawn from pictures of them: what the frame shows must be
// what drawing their pieces shows, pixel for pixel but for rounding, in front of and behind the
// rest of the world; a figure that changes shows the change in that very frame. Run on OpenGL;
// where no context can be made they are skipped, saying so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/FigureRoot.h"
#include "engine/render/GlRenderer.h"
#include "render/GlSceneFixture.h"

using namespace engine;

namespace {

struct Figure {
  Node* root;
  MeshRenderer* body;
  Node* arm;
};

class GlFigurePictureTest : public rendertest::GlSceneFixture<> {
 protected:
  void SetUp() override {
    StartGl({0, 6, -9}, {0, 0, 1}, Color::FromHex("#8FC8F0"));
    if (IsSkipped()) return;
    AddMesh("ground", MeshShape::Plane, {0, 0, 1}, {14, 0, 14}, Color::FromHex("#5CA04A"));
  }
  void TearDown() override {
    if (GlRenderer* gl = off ? off->glRenderer() : nullptr) gl->world().SetFigurePictures(true);
  }
  GlWorldPass& Pass() { return off->glRenderer()->world(); }

  // A small soldier: body, a belt thin enough to count as lying flat (in the picture all the
  // same), head, a mirrored arm holding a two-sided flag, a shadow on the ground and a
  // see-through halo (the last two always drawn as pieces).
  Figure AddFigure(Vec3 at, Color body) {
    Node* root = scene.CreateNode("figure");
    root->SetLocalPosition(at);
    root->AddComponent<FigureRoot>();
    MeshRenderer* b = AddMesh("body", MeshShape::Box, {0, 0.45f, 0}, {0.4f, 0.5f, 0.3f}, body, root);
    AddMesh("belt", MeshShape::Box, {0, 0.3f, 0}, {0.44f, 0.05f, 0.34f}, Color::FromHex("#7A4E2D"), root);
    AddMesh("head", MeshShape::Sphere, {0, 0.85f, 0}, {0.3f, 0.3f, 0.3f}, Color::FromHex("#F0C8A0"), root);
    MeshRenderer* arm =
        AddMesh("arm", MeshShape::Cylinder, {0.28f, 0.5f, 0}, {0.12f, 0.4f, 0.12f}, Color::FromHex("#F0D040"), root);
    arm->node()->SetLocalScale({-1, 1, 1});
    AddMesh("flag", MeshShape::Plane, {0, 0.3f, 0}, {0.3f, 0, 0.2f}, Color::FromHex("#E02020"), arm->node())
        ->node()
        ->SetLocalRotation(Quat::Euler({90, 0, 0}));
    AddMesh("shadow", MeshShape::Plane, {0, 0.01f, 0}, {0.6f, 0, 0.5f}, Color::FromHex("#305020"), root);
    AddMesh("halo", MeshShape::Sphere, {0, 1.15f, 0}, {0.2f, 0.05f, 0.2f}, Color{1, 1, 0.6f, 0.5f}, root);
    return {root, b, arm->node()};
  }
  std::vector<Color> Frame() {
    std::vector<Color> px;
    px.reserve(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) px.push_back(off->PixelAt(x, y));
    return px;
  }
  // Pixels that differ by more than rounding.
  static int Differ(const std::vector<Color>& a, const std::vector<Color>& b) {
    int n = 0;
    for (size_t k = 0; k < a.size(); ++k) {
      const float d = std::max({std::fabs(a[k].r - b[k].r), std::fabs(a[k].g - b[k].g), std::fabs(a[k].b - b[k].b)});
      if (d > 3.0f / 255) ++n;
    }
    return n;
  }
  // Draws with and without pictures: what each gives, once the pictures are painted.
  void BothWays(std::vector<Color>& pieces, std::vector<Color>& pictured) {
    Pass().SetFigurePictures(false);
    Draw();
    pieces = Frame();
    Pass().SetFigurePictures(true);
    Draw();
    Draw();
    Draw();
    pictured = Frame();
  }
};

}  // namespace

TEST_F(GlFigurePictureTest, FiguresStandingStillAreDrawnFromPicturesThatShowWhatThePiecesShow) {
  if (IsSkipped()) return;
  std::vector<Figure> figures;
  for (int k = 0; k < 12; ++k)
    figures.push_back(
        AddFigure({-2.75f + 0.55f * static_cast<float>(k % 6), 0, 2.5f + 0.7f * static_cast<float>(k / 6)},
                  k % 2 ? Color::FromHex("#2050F0") : Color::FromHex("#F08020")));
  // A wall in front of some figures, a pillar behind others: depth decides, as for pieces.
  AddMesh("wall", MeshShape::Box, {-2.2f, 0.25f, 1.9f}, {1.2f, 0.5f, 0.1f}, Color::FromHex("#808080"));
  AddMesh("pillar", MeshShape::Box, {-0.4f, 1, 3.6f}, {0.4f, 2, 0.4f}, Color::FromHex("#604020"));
  std::vector<Color> pieces, pictured;
  BothWays(pieces, pictured);
  EXPECT_EQ(Pass().lastPictureCount(), figures.size());
  EXPECT_EQ(Pass().lastPaintedCount(), 0u) << "painted once, then only shown";
  EXPECT_LE(Differ(pieces, pictured), 12) << "of " << kW * kH << " pixels";
  EXPECT_TRUE(Blue(At({-2.2f, 0.6f, 2.5f})) || Orange(At({-2.2f, 0.6f, 2.5f})));
}

TEST_F(GlFigurePictureTest, AFigureThatChangesShowsTheChangeInThatFrameAndIsPaintedAgainOnceItStands) {
  if (IsSkipped()) return;
  Figure f = AddFigure({0, 0, 3}, Color::FromHex("#2050F0"));
  AddFigure({0.8f, 0, 3}, Color::FromHex("#2050F0"));
  for (int k = 0; k < 3; ++k) Draw();
  ASSERT_EQ(Pass().lastPictureCount(), 2u);
  const Vec3 chest{0, 0.45f, 3};
  EXPECT_TRUE(Blue(At(chest)));

  // A flash: the new colour in the very frame, drawn as pieces while it changes.
  f.body->material.color = Color::FromHex("#F08020");
  Draw();
  EXPECT_TRUE(Orange(At(chest)));
  EXPECT_EQ(Pass().lastPictureCount(), 1u);
  Draw();  // standing as it stood: painted again
  EXPECT_EQ(Pass().lastPaintedCount(), 1u);
  EXPECT_TRUE(Orange(At(chest)));

  // A swung arm, and the whole figure walking a few pixels: shown where it went.
  f.arm->SetLocalRotation(Quat::Euler({0, 0, 80}));
  Draw();
  std::vector<Color> swung = Frame();
  Pass().SetFigurePictures(false);
  Draw();
  EXPECT_LE(Differ(swung, Frame()), 4);
  Pass().SetFigurePictures(true);
  f.root->SetLocalPosition({-0.6f, 0, 3});
  Draw();
  EXPECT_TRUE(Orange(At({-0.6f, 0.45f, 3})));
  EXPECT_FALSE(Orange(At(chest))) << "nothing left where it stood";

  // Gone: its picture is not shown.
  for (int k = 0; k < 3; ++k) Draw();
  scene.Destroy(f.root);
  Draw();
  EXPECT_FALSE(Orange(At({-0.6f, 0.45f, 3})));
  EXPECT_EQ(Pass().lastPictureCount(), 1u);
}

TEST_F(GlFigurePictureTest, ALiftOfUnderHalfAPixelKeepsThePictureAndAFigureSeenLargeIsDrawnAsPieces) {
  if (IsSkipped()) return;
  Figure f = AddFigure({0, 0, 3}, Color::FromHex("#2050F0"));
  for (int k = 0; k < 3; ++k) Draw();
  ASSERT_EQ(Pass().lastPictureCount(), 1u);
  // Breathing moves every piece alike by a hair.
  for (Node* part : {f.root}) part->SetLocalPosition({0, 0.003f, 3});
  Draw();
  EXPECT_EQ(Pass().lastPictureCount(), 1u);
  EXPECT_EQ(Pass().lastPaintedCount(), 0u);

  // Close to the camera the figure covers more than a tile: pieces, every frame.
  f.root->SetLocalPosition({0, 4.5f, -6.5f});
  for (int k = 0; k < 3; ++k) Draw();
  EXPECT_EQ(Pass().lastPictureCount(), 0u);
  EXPECT_TRUE(Blue(At({0, 4.95f, -6.5f})));
}

TEST_F(GlFigurePictureTest, APageUnusedForLongIsGivenBackAndMadeAgainWhenFiguresStand) {
  if (IsSkipped()) return;
  AddFigure({0, 0, 3}, Color::FromHex("#2050F0"));
  for (int k = 0; k < 3; ++k) Draw();
  ASSERT_EQ(Pass().lastPictureCount(), 1u);
  // The camera drifting all the while (a battle following its armies): no picture holds.
  Node* eye = camera->node();
  for (int k = 0; k < 700; ++k) {
    eye->SetPosition({0.001f * static_cast<float>(1 + k % 2), 6, -9});
    Draw();
    ASSERT_EQ(Pass().lastPictureCount(), 0u);
  }
  eye->SetPosition({0, 6, -9});
  std::vector<Color> pictured;
  for (int k = 0; k < 3; ++k) Draw();
  EXPECT_EQ(Pass().lastPictureCount(), 1u);
  pictured = Frame();
  Pass().SetFigurePictures(false);
  Draw();
  EXPECT_LE(Differ(pictured, Frame()), 4);
}
