#include <gtest/gtest.h>

#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/AssetPath.h"
#include "render/RenderTestScene.h"

using namespace engine;
using namespace rendertest;

TEST(Renderer, Look) {
  AssetPath::SetRoot(MB_SOURCE_ASSETS);
  TestScene ts;
  ts.scene.Step(0.02f);
  OffscreenRenderer off(kWidth, kHeight);
  ASSERT_TRUE(off.ok()) << off.error();
  off.Render(ts.scene);
  ASSERT_TRUE(off.SavePng("/tmp/look.png"));
}
