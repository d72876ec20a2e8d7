// What the depth buffer gets right where sorting whole objects by their centres could not:
// parts that pass through each other (squads standing into one another) and figures behind the
// delete zone's bin. Run on OpenGL; where no context can be made they are skipped, saying so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/AssetPath.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kW = 360, kH = 640;

class GlDepthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetPath::SetRoot(MB_SOURCE_ASSETS);
    off = std::make_unique<OffscreenRenderer>(kW, kH, RendererRequest::OpenGL);
    ASSERT_TRUE(off->ok()) << off->error();
    if (off->kind() != RendererKind::OpenGL)
      GTEST_SKIP() << "no OpenGL context here (software fallback runs): " << off->fallbackReason();
    scene.SetScreenSize({kW, kH});
    Node* eye = scene.CreateNode("camera");
    eye->SetPosition({0, 3, -8});
    eye->LookAt({0, 0.5f, 0});
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 50;
    camera->clearColor = Color::FromHex("#8FC8F0");
    Add("ground", MeshShape::Plane, {0, 0, 0}, {20, 0, 20}, Color::FromHex("#7BCB55"));
  }
  MeshRenderer* Add(const char* name, MeshShape shape, Vec3 pos, Vec3 size, Color c) {
    Node* n = scene.CreateNode(name);
    n->SetLocalPosition(pos);
    auto* mr = n->AddComponent<MeshRenderer>();
    mr->shape = shape;
    mr->size = size;
    mr->material.color = c;
    return mr;
  }
  Color At(Vec3 world) {
    Vec3 s = camera->WorldToScreenPoint(world);
    return off->PixelAt(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
  }
  void Draw() {
    scene.Step(0.02f);
    off->Render(scene);
  }
  static bool Blue(Color c) { return c.b > 0.6f && c.r < 0.35f; }
  static bool Orange(Color c) { return c.r > 0.7f && c.g > 0.3f && c.g < 0.7f && c.b < 0.3f; }

  Scene scene;
  Camera* camera = nullptr;
  std::unique_ptr<OffscreenRenderer> off;
};

}  // namespace

TEST_F(GlDepthTest, PartsPassingThroughEachOtherShowWhereEachIsNearer) {
  // A low beam (blue) runs through a taller wall (orange) from front to back. Their centres
  // coincide, so any order of whole objects gets one end wrong: either the wall covers the
  // beam's front or the beam's back shows through the wall.
  Add("beam", MeshShape::Box, {0, 0.5f, 0}, {0.4f, 1.0f, 3.0f}, Color::FromHex("#2050F0"));
  Add("wall", MeshShape::Box, {0, 1.0f, 0}, {3.0f, 2.0f, 0.3f}, Color::FromHex("#F08020"));
  Draw();
  EXPECT_TRUE(Blue(At({0, 1.0f, -1.2f}))) << "the beam's front, before the wall";
  EXPECT_TRUE(Orange(At({0, 1.0f, 1.2f}))) << "the beam's back is behind the wall";
  EXPECT_TRUE(Orange(At({1.0f, 1.0f, -0.15f}))) << "the wall beside the beam";
}

TEST_F(GlDepthTest, SquadsStandingIntoEachOtherKeepTheirOwnFronts) {
  // Two crossing rows of figures (bodies of two squads pushed into one another at an angle).
  for (int i = -2; i <= 2; ++i) {
    float t = static_cast<float>(i) * 0.45f;
    Add("blueBody", MeshShape::Capsule, {t, 0.5f, t}, {0.35f, 1.0f, 0.35f}, Color::FromHex("#2050F0"));
    Add("redBody", MeshShape::Capsule, {t, 0.5f, -t + 0.1f}, {0.35f, 1.0f, 0.35f}, Color::FromHex("#F08020"));
  }
  Draw();
  // The nearest figure of each row (lowest z) shows its own colour at its centre.
  EXPECT_TRUE(Blue(At({-0.9f, 0.6f, -0.9f - 0.17f})));
  EXPECT_TRUE(Orange(At({0.9f, 0.6f, -0.9f + 0.1f - 0.17f})));
}

TEST_F(GlDepthTest, FiguresBehindTheDeleteZoneAreHiddenByItsBinOnly) {
  // The delete zone: a flat red slab with its highlight ring, a bin standing on it, and a tall
  // figure right behind the bin, reaching into it (a long cavalry body).
  Add("slab", MeshShape::Box, {0, 0.08f, 0}, {3.8f, 0.16f, 1.3f}, Color::FromHex("#A33A3A"));
  MeshRenderer* ring = Add("ring", MeshShape::Cylinder, {0, 0.18f, 0}, {4.8f, 0.04f, 2.2f}, Color::FromHex("#FF5A4AB0"));
  ring->material.unlit = true;
  Add("bin", MeshShape::Cylinder, {0, 0.48f, 0}, {0.62f, 0.64f, 0.62f}, Color::FromHex("#D8DDE3"));
  Add("rider", MeshShape::Box, {0, 0.7f, 1.2f}, {0.5f, 1.4f, 2.2f}, Color::FromHex("#2050F0"));
  Draw();
  if (const char* dir = std::getenv("MB_SHOT_DIR")) off->SavePng(std::string(dir) + "/delete_zone.png");
  auto grey = [](Color c) { return c.r > 0.55f && c.g > 0.55f && c.b > 0.55f && std::fabs(c.r - c.b) < 0.12f; };
  EXPECT_TRUE(grey(At({0, 0.6f, -0.31f}))) << "the bin's front covers the figure behind it";
  EXPECT_TRUE(Blue(At({0, 1.3f, 0.3f}))) << "the figure shows above the bin";
  Color beside = At({1.4f, 0.2f, -0.4f});
  EXPECT_GT(beside.r, 0.6f) << "the slab under its see-through ring";
  EXPECT_LT(beside.b, 0.45f);
}
