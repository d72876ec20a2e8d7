// A drawn line of units: every class in blue facing a red copy, with a hero, an elite and a boss,
// as the renderer shows them. Checks that each figure is drawn in its side's colour where it
// stands, and leaves the frame as "unit_parade.png" in the working folder for a look.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/AssetFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace assettest {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Placed {
  std::string path;
  engine::Vec3 pos;
  float scale;
  bool isBlue;
  bool sideColoured;    // the torso shows the side's colour (soldiers and heroes)
  float torso = 0.65f;  // height of the side-coloured part, before the scale
  int least = 8;        // side-coloured samples expected at least
};

class UnitPictureTest : public AssetTest {};

TEST_F(UnitPictureTest, EveryClassIsDrawnInItsSideColour) {
  engine::Scene scene;
  engine::InstallEngineSystems(scene);
  scene.SetScreenSize({kWidth, kHeight});

  engine::Node* ground = scene.CreateNode("ground");
  auto* grass = ground->AddComponent<engine::MeshRenderer>();
  grass->shape = engine::MeshShape::Plane;
  grass->size = {34, 0, 16};
  grass->material.color = engine::Color::FromHex("#7CC25A");

  const char* classes[] = {"dunbing", "daobing", "qiangbing", "cike", "qishi", "gongjianshou", "fashi", "toushiche"};
  const char* red[] = {"dunbinglv6", "daobinglv2",      "qiangbinglv2", "cikelv2",
                       "qishilv2",   "gongjianshoulv2", "fashilv2",     "toushichelv2"};
  std::vector<Placed> units;
  for (int i = 0; i < 8; ++i) {
    float x = -7.7f + 2.2f * static_cast<float>(i);
    // The catapult's coloured part is its low cart body, under the planks of its deck; drawn with
    // a depth buffer, only the cart's sides show it.
    bool cart = std::string(classes[i]) == "toushiche";
    float torso = cart ? 0.26f : 0.65f;
    int least = cart ? 4 : 8;
    units.push_back({std::string("Perfabs/soldier/") + classes[i], {x, 0, -2.0f}, 1.0f, true, true, torso, least});
    units.push_back({std::string("Perfabs/soldier/red/") + red[i], {x, 0, 2.4f}, 1.0f, false, true, torso, least});
  }
  units.push_back({"Perfabs/hero/hero_knight", {-10.6f, 0, -2.6f}, 1.3f, true, true});
  units.push_back({"Perfabs/hero/hero_sage", {10.6f, 0, -2.6f}, 1.3f, true, true});
  units.push_back({"Perfabs/elite/elite_blademaster", {-10.6f, 0, 3.2f}, 1.5f, false, false});
  units.push_back({"Perfabs/boss/boss_demon", {10.6f, 0, 3.6f}, 2.0f, false, false});

  for (const Placed& u : units) {
    engine::Node* n = engine::Resources::Instantiate(u.path, scene);
    ASSERT_NE(n, nullptr) << u.path;
    n->SetPosition(u.pos);
    n->SetLocalScale({u.scale, u.scale, u.scale});
    // Blue faces +Z, towards the red row; red is turned to face back, as line-up cells turn it.
    if (!u.isBlue) n->SetRotation(engine::Quat::Euler({0, 180, 0}));
  }

  // From the player's side, a little to the left, looking down at the two rows.
  engine::Node* eye = scene.CreateNode("camera");
  eye->SetPosition({0, 13.0f, -15.0f});
  eye->SetRotation(engine::Quat::Euler({38, 0, 0}));
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->fieldOfView = 50;
  camera->clearColor = engine::Color::FromHex("#8FC8F0");
  scene.Step(1.0f / 60);

  engine::OffscreenRenderer out(kWidth, kHeight);
  ASSERT_TRUE(out.ok()) << out.error();
  out.Render(scene);
  std::string error;
  EXPECT_TRUE(out.SavePng("unit_parade.png", &error)) << error;

  // Around the torso of each figure, more pixels of its side's colour than of the other's.
  for (const Placed& u : units) {
    if (!u.sideColoured) continue;
    SCOPED_TRACE(u.path);
    auto screen = camera->WorldToScreenPoint(u.pos + engine::Vec3{0, u.torso * u.scale, 0});
    int blue = 0, redCount = 0;
    for (int dy = -14; dy <= 14; dy += 2) {
      for (int dx = -10; dx <= 10; dx += 2) {
        int px = static_cast<int>(std::lround(screen.x)) + dx, py = static_cast<int>(std::lround(screen.y)) + dy;
        if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
        engine::Color c = out.PixelAt(px, py);
        // Hue by ratios, so that wood and skin (brownish, orange) count as neither.
        if (c.b > 1.5f * c.r && c.b > 1.1f * c.g) ++blue;
        if (c.r > 1.7f * c.g && c.r > 1.7f * c.b) ++redCount;
      }
    }
    if (u.isBlue) {
      EXPECT_GT(blue, u.least);
      EXPECT_GT(blue, redCount * 3);
    } else {
      EXPECT_GT(redCount, u.least);
      EXPECT_GT(redCount, blue * 3);
    }
  }
}

}  // namespace
}  // namespace assettest
