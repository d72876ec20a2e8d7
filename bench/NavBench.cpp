// Navigation cost: two armies chasing each other, every agent re-targeted every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Walks after one enemy, re-aiming at its current position each frame like a unit in battle.
struct Chaser : engine::Component {
  engine::NavAgent* agent = nullptr;
  engine::Node* target = nullptr;
  void OnUpdate(float) override { agent->SetDestination(target->position()); }
};

struct Battle {
  engine::Scene scene;
  std::vector<engine::NavAgent*> agents;

  // Two blocks of count / 2 agents, 30 units apart, under one container per side; agent i of
  // one side chases agent i of the other (the enemy block is mirrored, so paths cross).
  explicit Battle(int count, bool chaseWithComponents) {
    engine::Node* sides[2] = {scene.CreateNode("blue"), scene.CreateNode("red")};
    sides[1]->SetLocalPosition({0, 0, 30});
    sides[1]->SetLocalEulerAngles({0, 180, 0});
    int perSide = count / 2;
    int columns = 20;
    for (int s = 0; s < 2; ++s) {
      for (int i = 0; i < perSide; ++i) {
        engine::Node* n = scene.CreateNode("unit", sides[s]);
        n->SetLocalPosition({static_cast<float>(i % columns) * 1.2f - 12, 0, -static_cast<float>(i / columns) * 1.2f});
        auto* a = n->AddComponent<engine::NavAgent>();
        a->speed = 3.5f;
        a->stoppingDistance = 1;
        a->radius = 0.5f;
        agents.push_back(a);
      }
    }
    for (int s = 0; s < 2; ++s) {
      for (int i = 0; i < perSide; ++i) {
        engine::NavAgent* me = agents[static_cast<size_t>(s * perSide + i)];
        engine::NavAgent* enemy = agents[static_cast<size_t>((1 - s) * perSide + (perSide - 1 - i))];
        if (chaseWithComponents) {
          auto* c = me->node()->AddComponent<Chaser>();
          c->agent = me;
          c->target = enemy->node();
        }
        me->SetDestination(enemy->node()->position());
      }
    }
  }
};

void ReportFrameTimes(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p90_us"] = us[us.size() * 9 / 10];
}

// Whole frames: the frame loop calls every chaser, then the navigation phase moves everybody.
void BM_NavChasingArmiesFrame(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), true);
  for (int i = 0; i < 300; ++i) battle.scene.Step(kDt);  // the fronts meet and tangle
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    battle.scene.Step(kDt);
    auto t1 = std::chrono::steady_clock::now();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  ReportFrameTimes(state, us);
  state.counters["agents"] = static_cast<double>(battle.agents.size());
}
BENCHMARK(BM_NavChasingArmiesFrame)->Arg(800)->Unit(benchmark::kMicrosecond);

// The navigation update alone (destinations set directly), for comparison with other crowds.
void BM_NavWorldStep(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), false);
  engine::NavWorld& world = battle.scene.System<engine::NavWorld>();
  size_t half = battle.agents.size() / 2;
  auto retarget = [&] {
    for (size_t i = 0; i < battle.agents.size(); ++i) {
      size_t enemy = i < half ? half + (half - 1 - i) : (half - 1 - (i - half));
      battle.agents[i]->SetDestination(battle.agents[enemy]->node()->position());
    }
  };
  for (int i = 0; i < 300; ++i) {
    retarget();
    world.Step(kDt);
  }
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    state.PauseTiming();
    retarget();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    world.Step(kDt);
    auto t1 = std::chrono::steady_clock::now();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  ReportFrameTimes(state, us);
}
BENCHMARK(BM_NavWorldStep)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
