/*
 * Runs agents through a real Scene in fixed steps and compares where they end up with distances
 * and angles worked out by hand. The single-agent tests cover walking, stopping, warping and
 * turning, and the crowd tests check separation and repeatability. A recording backend then shows
 * what NavWorld passes on and takes back. The last test leaves the scene out and checks
 * SpatialGrid against a brute-force comparison of all pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/nav/GridNavBackend.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/SpatialGrid.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The position is set after the node has its parent, and the tests treat it as a world position,
// even under a moved and rotated parent.
NavAgent* MakeAgent(Scene& scene, Vec3 at, Node* parent = nullptr) {
  Node* n = scene.CreateNode("agent", parent);
  n->SetPosition(at);
  return n->AddComponent<NavAgent>();
}

// Rounds to the nearest frame count, because the division can land just below a whole number and
// truncating would lose a frame. For example, 0.5 s gives 30 steps.
void Advance(Scene& scene, float seconds) {
  int frames = static_cast<int>(std::lround(seconds / kDt));
  for (int i = 0; i < frames; ++i) scene.Step(kDt);
}

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Measured from +Z towards +X, so facing +Z is 0 degrees and facing +X is 90.
float Yaw(const Node& n) {
  Vec3 f = n.forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

}  // namespace

TEST(NavAgent, WalksToTheStopPointAndStandsThere) {
  struct Case {
    float stoppingDistance, acceleration;
    bool autoBraking, underRotatedParent;
  };
  // An acceleration of 0 means full speed from the first frame. The last case puts the agent under
  // a moved and turned parent, where mixing up local and world coordinates would bend the straight
  // line.
  const Case cases[] = {
      {0, 0, false, false}, {0, 8, true, false}, {1.5f, 8, true, false}, {2, 8, false, false}, {0.5f, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stop " << c.stoppingDistance << " accel " << c.acceleration << " braking "
                                    << c.autoBraking << " parent " << c.underRotatedParent);
    Scene scene;
    Node* parent = nullptr;
    if (c.underRotatedParent) {
      parent = scene.CreateNode("side");
      parent->SetLocalPosition({5, 0, -3});
      parent->SetLocalEulerAngles({0, 135, 0});
    }
    NavAgent* a = MakeAgent(scene, {0, 2, 0}, parent);
    a->speed = 4;
    a->acceleration = c.acceleration;
    a->autoBraking = c.autoBraking;
    a->stoppingDistance = c.stoppingDistance;
    const Vec3 goal{10, 7, 0};  // the goal's height is not the agent's business
    a->SetDestination(goal);

    Advance(scene, 0.5f);
    EXPECT_FALSE(a->HasArrived());
    if (c.acceleration <= 0) {
      EXPECT_NEAR(FlatDistance(a->node()->position(), Vec3{}), 2.0f, 1e-3) << "0.5 s at full speed";
    }
    // With acceleration 8 the speed reaches 8 * 0.5 = 4 just at this moment, so the check holds
    // for both kinds of case.
    EXPECT_NEAR(a->velocity().Length(), 4.0f, 1e-3) << "at top speed by now";

    // The walk is at most 10 units at speed 4, about 2.5 s plus ramps, so 4.5 s in total leaves
    // time to spare.
    Advance(scene, 4.0f);
    Vec3 p = a->node()->position();
    EXPECT_TRUE(a->HasArrived());
    // The remaining distance is measured to the goal itself, not to the stop point: a stopping
    // distance of 1.5 leaves 1.5 here.
    EXPECT_NEAR(a->remainingDistance(), c.stoppingDistance, 1e-3) << "stops at the stop point, not beyond";
    EXPECT_NEAR(p.y, 2.0f, 1e-4) << "keeps its height";
    EXPECT_NEAR(p.z, 0.0f, 1e-4) << "straight line";
    EXPECT_EQ(a->velocity(), Vec3{});
    Advance(scene, 1.0f);
    EXPECT_NEAR(FlatDistance(a->node()->position(), p), 0, 1e-5) << "stays once arrived";
  }
}

TEST(NavAgent, DisabledAgentsStayPutPushNobodyAndForgetTheirPath) {
  Scene scene;
  // Parked 0.2 beside the walker's line, so that if it still took part in avoidance it would push
  // the walker sideways and show up in z.
  NavAgent* parked = MakeAgent(scene, {5, 0, 0.2f});
  parked->SetDestination({-20, 0, 0});
  parked->SetEnabled(false);
  NavAgent* walker = MakeAgent(scene, {0, 0, 0});
  walker->acceleration = 0;
  walker->SetDestination({10, 0, 0});
  Advance(scene, 2.0f);
  EXPECT_EQ(parked->node()->position(), (Vec3{5, 0, 0.2f}));
  EXPECT_FALSE(parked->hasPath());
  EXPECT_NEAR(walker->node()->position().z, 0, 1e-6) << "walked straight through the parked agent";
  EXPECT_EQ(scene.System<NavWorld>().AgentCount(), 1u);

  // Back on, it must not walk off to the destination it had before it was switched off.
  parked->SetEnabled(true);
  Advance(scene, 1.0f);
  EXPECT_EQ(parked->node()->position(), (Vec3{5, 0, 0.2f}));

  // Deactivating the node takes the agent out as well, mid-walk.
  walker->SetDestination({-10, 0, 0});
  // One step sets the walker moving towards the new goal, so the deactivation really interrupts a
  // walk.
  scene.Step(kDt);
  Vec3 held = walker->node()->position();
  walker->node()->SetActive(false);
  Advance(scene, 1.0f);
  EXPECT_EQ(walker->node()->position(), held);
  EXPECT_EQ(walker->velocity(), Vec3{});
}

TEST(NavAgent, WarpJumpsAtOnceAndWalksOnFromThere) {
  Scene scene;
  NavAgent* a = MakeAgent(scene, {0, 0, 0});
  a->SetDestination({0, 0, 20});
  Advance(scene, 1.0f);
  // The agent must be moving before the warp, or the zero velocity checked afterwards would mean
  // nothing.
  ASSERT_GT(a->velocity().Length(), 1.0f);
  a->Warp({3, 1, 10});
  EXPECT_EQ(a->node()->position(), (Vec3{3, 1, 10}));
  EXPECT_EQ(a->velocity(), Vec3{});
  EXPECT_TRUE(a->hasPath());
  // From (3, 10) to (0, 20) on the ground is hypot(3, 10), about 10.44. The path survives the warp
  // and the height of 1 does not count.
  EXPECT_NEAR(a->remainingDistance(), std::hypot(3.0f, 10.0f), 1e-4);
  Advance(scene, 10.0f);
  EXPECT_TRUE(a->HasArrived());
  EXPECT_NEAR(a->node()->position().y, 1, 1e-5);
}

TEST(NavAgent, StoppedAgentKeepsItsPathWithoutFollowingIt) {
  Scene scene;
  NavAgent* a = MakeAgent(scene, {0, 0, 0});
  a->acceleration = 0;
  a->isStopped = true;
  a->SetDestination({10, 0, 0});
  Advance(scene, 1.0f);
  EXPECT_EQ(a->node()->position(), Vec3{});
  a->isStopped = false;
  Advance(scene, 1.0f);
  // Without acceleration, one second of walking covers exactly speed units. Any more would mean
  // the stopped second had been counted.
  EXPECT_NEAR(a->node()->position().x, a->speed, 1e-3);
}

TEST(NavAgent, TurnsToFaceItsMotionAtItsAngularSpeed) {
  Scene scene;
  NavAgent* a = MakeAgent(scene, {0, 0, 0});
  a->angularSpeed = 120;
  a->acceleration = 0;
  a->SetDestination({50, 0, 0});  // +X: a quarter turn right of the initial +Z facing
  Advance(scene, 0.25f);
  // 120 degrees per second for 0.25 s makes 30. After a full 1.25 s it could have turned 150, so
  // the 90 below shows that it stops at the direction of motion.
  EXPECT_NEAR(Yaw(*a->node()), 30, 0.5);
  Advance(scene, 1.0f);
  EXPECT_NEAR(Yaw(*a->node()), 90, 0.3);  // facing counts from a quarter degree
  // With turning off the agent walks back towards -X but keeps facing +X.
  a->updateRotation = false;
  a->SetDestination({-50, 0, 0});
  Advance(scene, 1.0f);
  EXPECT_NEAR(Yaw(*a->node()), 90, 0.3);  // facing counts from a quarter degree
}

// All sent to one point: they must end up packed around it without standing inside each other.
TEST(NavAgent, ACrowdSentToOnePointSettlesWithoutOverlap) {
  for (int count : {2, 12, 60}) {
    SCOPED_TRACE(count);
    Scene scene;
    std::vector<NavAgent*> agents;
    // Lays the crowd out in a near-square block: 12 agents make rows of 4. The spacing of 1.7
    // exceeds 1.4, twice the largest radius, so nobody overlaps at the start.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
      NavAgent* a =
          MakeAgent(scene, {static_cast<float>(i % side) * 1.7f - 8, 0, static_cast<float>(i / side) * 1.7f + 4});
      a->radius = i % 3 == 0 ? 0.7f : 0.5f;
      a->speed = 3;
      a->SetDestination({0, 0, 0});
      agents.push_back(a);
    }
    Advance(scene, 8.0f);
    float closest = 1e9f, farthest = 0;
    for (size_t i = 0; i < agents.size(); ++i) {
      Vec3 pi = agents[i]->node()->position();
      farthest = std::max(farthest, FlatDistance(pi, Vec3{}));
      for (size_t j = i + 1; j < agents.size(); ++j) {
        float d = FlatDistance(pi, agents[j]->node()->position());
        // Divided by the smaller radius of the two, so that pairs of different sizes share one
        // scale.
        closest = std::min(closest, d / std::min(agents[i]->radius, agents[j]->radius));
      }
    }
    // For 60 agents the gathering limit below comes to 0.6 * sqrt(75) + 1, about 6.2, while the
    // farthest one starts nearly 18 away.
    EXPECT_GE(closest, 0.5f) << "closest pair, in radii";
    // Packed discs of radius ~0.6 fill a circle of radius about 0.6 * sqrt(n / 0.8).
    EXPECT_LT(farthest, 0.6f * std::sqrt(static_cast<float>(count) / 0.8f) + 1.0f) << "they did gather";
  }
}

TEST(NavAgent, AgentsOnTheSameSpotAreSplit) {
  Scene scene;
  // Two equal positions give no direction to push along, so the separation has to pick one itself.
  // Neither agent has a destination, so idle agents must be split too.
  NavAgent* a = MakeAgent(scene, {1, 0, 1});
  NavAgent* b = MakeAgent(scene, {1, 0, 1});
  Advance(scene, 1.0f);
  EXPECT_GE(FlatDistance(a->node()->position(), b->node()->position()), 0.9f);
}

TEST(NavAgent, EqualInputsGiveEqualCrowds) {
  // Builds a fresh scene on each call and returns the final positions, which are compared exactly.
  // A result that depended on addresses or on state left from the first run would differ.
  auto simulate = [] {
    Scene scene;
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 80; ++i) {
      float t = static_cast<float>(i);
      NavAgent* a = MakeAgent(scene, {std::sin(t * 1.3f) * 6, 0, std::cos(t * 0.7f) * 6});
      a->SetDestination({i % 2 ? 3.0f : -3.0f, 0, 0});
      agents.push_back(a);
    }
    for (int f = 0; f < 240; ++f) {
      for (size_t i = 0; i < agents.size(); ++i)  // a moving goal, like chasing a walking enemy
        agents[i]->SetDestination(agents[(i + 1) % agents.size()]->node()->position());
      scene.Step(kDt);
    }
    std::vector<Vec3> out;
    for (auto* a : agents) out.push_back(a->node()->position());
    return out;
  };
  std::vector<Vec3> first = simulate();
  EXPECT_EQ(first, simulate());
}

TEST(NavAgent, WorldHandsOnlyEnabledAgentsToItsBackend) {
  // Stands in for the real backend. It notes the radii it is given, which serve as agent ids, and
  // moves each agent by 1 in x so that the write-back can be checked.
  struct Recording : NavBackend {
    std::vector<std::vector<float>> radii;
    void Step(std::span<NavAgentState> agents, float) override {
      radii.emplace_back();
      for (auto& s : agents) {
        radii.back().push_back(s.radius);
        s.position.x += 1;
        s.position.y = 99;  // a backend cannot lift a unit off the ground
      }
    }
  };
  Scene scene;
  auto rec = std::make_unique<Recording>();
  // The raw pointer is taken before ownership moves into the world, since rec is null afterwards.
  Recording* seen = rec.get();
  scene.System<NavWorld>().SetBackend(std::move(rec));
  NavAgent* a = MakeAgent(scene, {0, 3, 0});
  a->radius = 1;
  NavAgent* b = MakeAgent(scene, {0, 0, 0});
  b->radius = 2;
  NavAgent* c = MakeAgent(scene, {0, 0, 0});
  c->radius = 3;
  scene.Step(kDt);
  b->SetEnabled(false);
  scene.Step(kDt);
  b->SetEnabled(true);
  scene.Step(kDt);
  ASSERT_EQ(seen->radii.size(), 3u);
  EXPECT_EQ(seen->radii[0], (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(seen->radii[1], (std::vector<float>{1, 3}));
  // An agent that is switched back on joins at the end, so b now comes after c.
  EXPECT_EQ(seen->radii[2], (std::vector<float>{1, 3, 2}));
  // Three steps of 1 give x = 3, while y keeps its 3 although the backend wrote 99.
  EXPECT_EQ(a->node()->position(), (Vec3{3, 3, 0}));
}

TEST(SpatialGrid, ReportsEveryClosePairExactlyOnce) {
  struct Case {
    const char* what;
    float spread, cell;
    size_t count;
  };
  // In the third case, cells of size 1 over a 10000 by 10000 area would need 100 million, but the
  // limit checked below is 4 * 300 + 64 = 1264, so the grid has to enlarge its cells.
  const Case cases[] = {{"crowded field", 30, 1.3f, 500},
                        {"one cell", 0.5f, 1.3f, 40},
                        {"spread far: cells grow", 5000, 1.0f, 300},
                        {"a single point", 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-c.spread, c.spread);
    std::vector<Vec3> pts(c.count);
    for (auto& p : pts) p = {coord(rng), 0, coord(rng)};
    if (c.count > 2) {
      pts[1] = pts[0];                                    // coincident points
      pts[2] = {pts[0].x + c.cell * 0.99f, 0, pts[0].z};  // just inside the cell size
    }
    SpatialGrid grid;
    grid.Build(pts, c.cell);
    ASSERT_GE(grid.cellSize(), c.cell);
    EXPECT_LE(static_cast<size_t>(grid.columns()) * grid.rows(), 4 * c.count + 64);
    std::vector<int> seen(c.count * c.count, 0);
    grid.ForEachPair([&](uint32_t i, uint32_t j, float d2) {
      ASSERT_NE(i, j);
      // The grid may report a pair in either order, so the smaller index picks the row. With 40
      // points, the pairs (7, 3) and (3, 7) both land at 3 * 40 + 7 = 127.
      ++seen[std::min(i, j) * c.count + std::max(i, j)];
      float dx = pts[i].x - pts[j].x, dz = pts[i].z - pts[j].z;
      ASSERT_NEAR(d2, dx * dx + dz * dz, 1e-2f);
    });
    for (size_t i = 0; i < c.count; ++i) {
      for (size_t j = i + 1; j < c.count; ++j) {
        int hits = seen[i * c.count + j];
        ASSERT_LE(hits, 1) << i << "-" << j << " reported twice";
        // Uses the grid's own cell size, which may be larger than the one asked for. Pairs farther
        // apart may be reported or left out, but not twice.
        if (FlatDistance(pts[i], pts[j]) < grid.cellSize()) {
          ASSERT_EQ(hits, 1) << i << "-" << j << " missed";
        }
      }
    }
  }
}
