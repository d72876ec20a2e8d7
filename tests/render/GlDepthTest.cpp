// What the depth buffer gets right where sorting whole objects by their centres could not:
// parts that pass through each other (squads standing into one another) and figures behind the
// delete zone's bin. Each scene is one that whole objects sorted by their centres (the software
// renderer) draws wrongly. Run on OpenGL; where no context can be made they are skipped, saying so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "render/GlSceneFixture.h"

using namespace engine;

namespace {

class GlDepthTest : public rendertest::GlSceneFixture<> {
 protected:
  void SetUp() override {
    StartGl({0, 3, -8}, {0, 0.5f, 0}, Color::FromHex("#8FC8F0"));
    if (IsSkipped() || HasFatalFailure()) return;
    AddMesh("ground", MeshShape::Plane, {0, 0, 0}, {20, 0, 20}, Color::FromHex("#7BCB55"));
  }
};

}  // namespace

TEST_F(GlDepthTest, PartsPassingThroughEachOtherShowWhereEachIsNearer) {
  // A low beam (blue) runs through a taller wall (orange) from front to back. Their centres
  // coincide, so any order of whole objects gets one end wrong: either the wall covers the
  // beam's front or the beam's back shows through the wall.
  AddMesh("beam", MeshShape::Box, {0, 0.5f, 0}, {0.4f, 1.0f, 3.0f}, Color::FromHex("#2050F0"));
  AddMesh("wall", MeshShape::Box, {0, 1.0f, 0}, {3.0f, 2.0f, 0.3f}, Color::FromHex("#F08020"));
  Draw();
  EXPECT_TRUE(Blue(At({0, 1.0f, -1.2f}))) << "the beam's front, before the wall";
  EXPECT_TRUE(Orange(At({0, 1.0f, 1.2f}))) << "the beam's back is behind the wall";
  EXPECT_TRUE(Orange(At({1.0f, 1.0f, -0.15f}))) << "the wall beside the beam";
}

TEST_F(GlDepthTest, SquadsStandingIntoEachOtherKeepTheirOwnFronts) {
  // A rider of one squad (a long low body) pushed into a footman of another (a tall body): the
  // footman's centre is higher and so nearer this camera, and drawn whole after the rider it
  // would cover the rider's front, which stands before it.
  AddMesh("riderBody", MeshShape::Box, {0, 0.35f, 0}, {0.5f, 0.7f, 2.4f}, Color::FromHex("#2050F0"));
  AddMesh("footman", MeshShape::Capsule, {0, 0.9f, 0}, {0.7f, 1.8f, 0.7f}, Color::FromHex("#F08020"));
  Draw();
  EXPECT_TRUE(Blue(At({0, 0.45f, -1.2f}))) << "the rider's front, before the footman";
  EXPECT_TRUE(Orange(At({0, 1.4f, 0.0f}))) << "the footman above the rider";
  EXPECT_FALSE(Blue(At({0, 0.6f, 1.0f}))) << "the rider's back is behind the footman";
}

TEST_F(GlDepthTest, FiguresBehindTheDeleteZoneAreHiddenByItsBinOnly) {
  // The delete zone: a flat red slab with its see-through highlight ring and a bin standing on
  // it; a long figure (a rider dragged over it) reaches from before the bin to behind it. The
  // bin's centre is nearer than the figure's, so drawn whole it would cover the figure's front.
  AddMesh("slab", MeshShape::Box, {0, 0.08f, 0}, {3.8f, 0.16f, 1.3f}, Color::FromHex("#A33A3A"));
  MeshRenderer* ring =
      AddMesh("ring", MeshShape::Cylinder, {0, 0.18f, 0}, {4.8f, 0.04f, 2.2f}, Color::FromHex("#FF5A4AB0"));
  ring->material.unlit = true;
  AddMesh("bin", MeshShape::Cylinder, {0, 0.48f, 0}, {0.62f, 0.64f, 0.62f}, Color::FromHex("#D8DDE3"));
  AddMesh("rider", MeshShape::Box, {0, 0.61f, 0.6f}, {0.5f, 0.9f, 2.6f}, Color::FromHex("#2050F0"));
  Draw();
  if (const char* dir = std::getenv("MB_SHOT_DIR")) off->SavePng(std::string(dir) + "/delete_zone.png");
  auto grey = [](Color c) { return c.r > 0.4f && std::fabs(c.r - c.g) < 0.1f && std::fabs(c.r - c.b) < 0.12f; };
  EXPECT_TRUE(Blue(At({0, 0.5f, -0.7f}))) << "the figure's front, before the bin";
  EXPECT_TRUE(grey(At({0.28f, 0.6f, -0.1f}))) << "the bin beside the figure";
  EXPECT_TRUE(Blue(At({0, 1.06f, 1.5f}))) << "the figure's back, above and behind the bin";
  Color beside = At({1.4f, 0.2f, -0.4f});
  EXPECT_GT(beside.r, 0.6f) << "the slab under its see-through ring";
  EXPECT_LT(beside.b, 0.45f);
}

TEST_F(GlDepthTest, StackedGroundMarkingsShowTheTopmostWhateverTheirKind) {
  // Markings on one spot of the ground, each smaller one lying on the larger ones: solid and
  // see-through ones alternate, so markings of one kind drawn together must still end up in
  // their stacking order. A copy of the stack beside it makes each kind a run of several.
  const float h = 0.01f;
  for (float x : {-1.1f, 1.1f}) {
    AddMesh("red", MeshShape::Plane, {x, h, 0}, {1.0f, 0, 1.0f}, Color::FromHex("#E02020"));
    AddMesh("blue", MeshShape::Plane, {x, h, 0}, {0.7f, 0, 0.7f}, Color::FromHex("#2050F0"));
    AddMesh("veil", MeshShape::Plane, {x, h, 0}, {0.45f, 0, 0.45f}, Color::FromHex("#FFFFFF80"));
    AddMesh("yellow", MeshShape::Plane, {x, h, 0}, {0.2f, 0, 0.2f}, Color::FromHex("#F0E020"));
  }
  Draw();
  for (float x : {-1.1f, 1.1f}) {
    Color red = At({x + 0.43f, h, 0}), blue = At({x + 0.3f, h, 0}), veiled = At({x + 0.18f, h, 0}), top = At({x, h, 0});
    EXPECT_TRUE(red.r > 0.6f && red.b < 0.3f) << "the largest marking's rim at " << x;
    EXPECT_TRUE(Blue(blue)) << "the blue marking on the red at " << x;
    EXPECT_TRUE(veiled.b > 0.7f && veiled.r > 0.35f && veiled.r < 0.8f) << "the veil over the blue at " << x;
    EXPECT_TRUE(top.r > 0.7f && top.g > 0.7f && top.b < 0.4f) << "the yellow marking on the veil at " << x;
  }
}
