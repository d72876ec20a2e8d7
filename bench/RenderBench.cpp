// Cost of one drawn frame with many unit-like figures on a board, through the software
// renderer at the phone size the game uses.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

void AddPart(Scene& scene, Node* parent, MeshShape shape, Vec3 pos, Vec3 size, Color c) {
  Node* n = scene.CreateNode("part", parent);
  n->SetLocalPosition(pos);
  auto* mr = n->AddComponent<MeshRenderer>();
  mr->shape = shape;
  mr->size = size;
  mr->material.color = c;
}

// A figure of about 500 triangles: body, head, limbs, a weapon and a hat, each its own node.
void AddFigure(Scene& scene, Node* parent, Vec3 at) {
  Node* unit = scene.CreateNode("unit", parent);
  unit->SetLocalPosition(at);
  unit->SetLocalScale({0.5f, 0.5f, 0.5f});
  Node* model = scene.CreateNode("model", unit);
  AddPart(scene, model, MeshShape::Capsule, {0, 0.8f, 0}, {0.6f, 1.0f, 0.5f}, Color::FromHex("#3C8CE7"));
  AddPart(scene, model, MeshShape::Sphere, {0, 1.55f, 0}, {0.45f, 0.45f, 0.45f}, Color::FromHex("#F2C9A0"));
  AddPart(scene, model, MeshShape::Box, {-0.22f, 0.25f, 0}, {0.18f, 0.5f, 0.18f}, Color::FromHex("#2B2F45"));
  AddPart(scene, model, MeshShape::Box, {0.22f, 0.25f, 0}, {0.18f, 0.5f, 0.18f}, Color::FromHex("#2B2F45"));
  AddPart(scene, model, MeshShape::Cylinder, {-0.42f, 0.9f, 0}, {0.14f, 0.5f, 0.14f}, Color::FromHex("#3C8CE7"));
  AddPart(scene, model, MeshShape::Cylinder, {0.42f, 0.9f, 0}, {0.14f, 0.5f, 0.14f}, Color::FromHex("#3C8CE7"));
  AddPart(scene, model, MeshShape::Box, {0.55f, 1.0f, 0.2f}, {0.06f, 0.9f, 0.06f}, Color::FromHex("#C0C0C8"));
  AddPart(scene, model, MeshShape::Cone, {0, 1.9f, 0}, {0.5f, 0.35f, 0.5f}, Color::FromHex("#E8403A"));
}

void BuildBoard(Scene& scene, int figures) {
  scene.SetScreenSize({720, 1280});
  Node* camNode = scene.CreateNode("Main Camera");
  camNode->SetPosition({0, 14, -12});
  camNode->LookAt({0, 0, 2});
  auto* cam = camNode->AddComponent<Camera>();
  cam->fieldOfView = 50;
  Node* board = scene.CreateNode("board");
  AddPart(scene, board, MeshShape::Plane, {0, 0, 0}, {30, 0, 40}, Color::FromHex("#7BCB55"));
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(figures) * 0.6f)));
  for (int i = 0; i < figures; ++i) {
    int col = i % columns, row = i / columns;
    float x = (static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * 0.6f;
    float z = static_cast<float>(row) * 0.6f - 6.0f;
    AddFigure(scene, board, {x, 0, z});
  }
}

void BM_RenderFigures(benchmark::State& state) {
  Scene scene;
  BuildBoard(scene, static_cast<int>(state.range(0)));
  OffscreenRenderer out(720, 1280);
  if (!out.ok()) {
    state.SkipWithError(out.error().c_str());
    return;
  }
  for (auto _ : state) out.Render(scene);
  state.counters["triangles"] = static_cast<double>(out.lastTriangleCount());
}
BENCHMARK(BM_RenderFigures)->Arg(100)->Arg(750)->Unit(benchmark::kMillisecond);

}  // namespace
