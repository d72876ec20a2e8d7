#pragma once
// A small scene for the drawing tests: a camera over a green field with a few tiles and shapes,
// a showcase camera drawing into a texture, and a UI with a button, texts, bars and a list.
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"

namespace rendertest {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kShowcaseLayer = 8;

struct TestScene {
  engine::Scene scene;
  engine::Camera* camera = nullptr;
  engine::Node* redBox = nullptr;
  engine::Node* canvas = nullptr;
  engine::Node* button = nullptr;  // green, rounded, with a white label
  engine::Node* label = nullptr;
  engine::Node* hpFill = nullptr;    // horizontal fill, 0.5
  engine::Node* clock = nullptr;     // radial fill, 0.25
  engine::Node* picture = nullptr;   // raw image showing the showcase camera
  engine::Node* viewport = nullptr;  // scroll view; its second row sticks out below
  engine::Node* rowOutside = nullptr;
  std::shared_ptr<engine::RenderTexture> showcase;

  TestScene();
  // A UI child with a rect at an anchored position (canvas units, from the parent's centre).
  engine::Node* AddRect(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size);
  engine::Node* AddMesh(const char* name, engine::MeshShape shape, engine::Vec3 pos, engine::Vec3 size, engine::Color c,
                        engine::Node* parent = nullptr);
};

}  // namespace rendertest
