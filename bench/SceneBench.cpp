// Frame loop cost with many nodes carrying a trivial component.
#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void OnUpdate(float dt) override { angle += dt; }
};

void BM_FrameLoop1000Nodes(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < 1000; ++i) scene.CreateNode("n")->AddComponent<Spinner>();
  for (auto _ : state) scene.Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameLoop1000Nodes);

}  // namespace
