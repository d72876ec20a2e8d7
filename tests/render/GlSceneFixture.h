#pragma once
// A small world drawn through the GL renderer into a 360 x 640 frame: one camera, meshes added
// by the test. Where no OpenGL context can be made the test is skipped, saying so.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/AssetPath.h"
#include "engine/scene/Scene.h"
#include "render/RenderTestScene.h"

namespace rendertest {

template <class Base = ::testing::Test>
class GlSceneFixture : public Base {
 protected:
  static constexpr int kW = kWidth, kH = kHeight;

  // Opens the frame and puts the camera at `eye` looking at `target` (a skip when no context).
  void StartGl(engine::Vec3 eye, engine::Vec3 target, engine::Color clear) {
    engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
    off = std::make_unique<engine::OffscreenRenderer>(kW, kH, engine::RendererRequest::OpenGL);
    ASSERT_TRUE(off->ok()) << off->error();
    if (off->kind() != engine::RendererKind::OpenGL)
      GTEST_SKIP() << "no OpenGL context here (software fallback runs): " << off->fallbackReason();
    scene.SetScreenSize({kW, kH});
    engine::Node* node = scene.CreateNode("camera");
    node->SetPosition(eye);
    node->LookAt(target);
    camera = node->AddComponent<engine::Camera>();
    camera->fieldOfView = 50;
    camera->clearColor = clear;
  }
  engine::MeshRenderer* AddMesh(const char* name, engine::MeshShape shape, engine::Vec3 pos, engine::Vec3 size,
                                engine::Color c, engine::Node* parent = nullptr) {
    engine::Node* n = scene.CreateNode(name, parent);
    n->SetLocalPosition(pos);
    auto* mr = n->AddComponent<engine::MeshRenderer>();
    mr->shape = shape;
    mr->size = size;
    mr->material.color = c;
    return mr;
  }
  engine::Color At(engine::Vec3 world) {
    engine::Vec3 s = camera->WorldToScreenPoint(world);
    return off->PixelAt(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
  }
  void Draw() {
    scene.Step(0.02f);
    off->Render(scene);
  }
  static bool Blue(engine::Color c) { return c.b > 0.6f && c.r < 0.35f; }
  static bool Orange(engine::Color c) { return c.r > 0.7f && c.g > 0.3f && c.g < 0.7f && c.b < 0.3f; }

  engine::Scene scene;
  engine::Camera* camera = nullptr;
  std::unique_ptr<engine::OffscreenRenderer> off;
};

}  // namespace rendertest
