/*
 * Checks ray queries against box and sphere colliders placed in a scene, through the static calls
 * of Physics. The fixture owns a scene and gives every collider node a tag equal to its name, so a
 * test builds shapes, casts a ray and compares the tag that comes back. The rays from Forward
 * start at z = -10, so an expected distance is the z of the struck face plus 10. Nodes and
 * components are changed between casts, and the next cast has to see the change without being
 * told. The last test goes the whole way from a world point to the screen and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so the scene starts empty and no collider leaks
// from one test into the next.
struct PhysicsFixture : ::testing::Test {
  Scene scene;
  // The size is the full edge length, not half of it: size 4 at z = 3 puts the front face at 1.
  // With a parent given, pos is local to that parent.
  Node* Box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, Node* parent = nullptr) {
    Node* n = scene.CreateNode(name, parent);
    n->SetTag(name);
    n->SetLocalPosition(pos);
    n->AddComponent<BoxCollider>()->size = size;
    return n;
  }
  Node* Sphere(const std::string& name, Vec3 pos, float radius) {
    Node* n = scene.CreateNode(name);
    n->SetTag(name);
    n->SetLocalPosition(pos);
    n->AddComponent<SphereCollider>()->radius = radius;
    return n;
  }
  // Along +Z from z = -10 at the given x, y.
  static Ray Forward(float x = 0, float y = 0) { return {{x, y, -10}, {0, 0, 1}}; }
  // Turns a miss into "none", so hits and misses can be compared in one expression; no collider
  // may therefore carry that tag.
  std::string TagHit(const Ray& r, float maxDistance = kInfiniteDistance, uint32_t mask = kAllLayers) {
    auto hit = Physics::Raycast(scene, r, maxDistance, mask);
    return hit ? hit->tag : "none";
  }
};

}  // namespace

TEST_F(PhysicsFixture, NearestOfOverlappingCollidersWinsAndAllAreSortedByDistance) {
  Box("far", {0, 0, 3}, {4, 4, 4});   // front face at z = 1
  Box("near", {0, 0, 0.5f});          // front face at z = 0, inside "far"'s reach
  Sphere("ball", {0, 0, -2}, 0.25f);  // nearest, but only on the axis
  // At x = 0.4 the ray passes outside the ball's radius of 0.25 but still within the half width of
  // 0.5 that "near" has.
  auto hit = Physics::Raycast(scene, Forward(0.4f, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->tag, "near");
  EXPECT_NEAR(hit->distance, 10, 1e-4);
  EXPECT_NEAR(hit->point.z, 0, 1e-4);
  EXPECT_NEAR(hit->normal.z, -1, 1e-4);
  EXPECT_EQ(hit->node.get(), scene.Find("near"));
  EXPECT_EQ(hit->collider, scene.Find("near")->GetComponent<Collider>());

  // On the axis all three are struck: the ball at -2.25 (distance 7.75), "near" at 0 (10) and
  // "far" at 1 (11).
  auto all = Physics::RaycastAll(scene, Forward());
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].tag, "ball");
  EXPECT_NEAR(all[0].distance, 7.75f, 1e-4);
  EXPECT_EQ(all[1].tag, "near");
  EXPECT_EQ(all[2].tag, "far");
  EXPECT_NEAR(all[2].distance, 11, 1e-4);
}

TEST_F(PhysicsFixture, BoxesTurnAndStretchWithTheirNode) {
  // A long thin bar along x; turned 90 degrees about y it lies along z.
  Node* bar = Box("bar", {0, 0, 0}, {6, 0.2f, 0.2f});
  // The bar reaches 3 to either side along x, so 2.5 hits it. Once turned it reaches only 0.1
  // there, and the same ray misses.
  EXPECT_EQ(TagHit(Forward(2.5f, 0)), "bar");
  bar->SetLocalEulerAngles({0, 90, 0});
  EXPECT_EQ(TagHit(Forward(2.5f, 0)), "none");
  auto hit = Physics::Raycast(scene, Forward());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -3, 1e-4) << "the bar's end now faces the ray";

  // A unit cube turned 45 degrees shows the ray its edge, sqrt(1/2) out from the centre.
  bar->SetLocalEulerAngles({0, 45, 0});
  // The size is changed on a live collider, so the query must use the current value and not a
  // shape stored when the component was added.
  bar->GetComponent<BoxCollider>()->size = {1, 1, 1};
  hit = Physics::Raycast(scene, Forward());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -std::sqrt(0.5f), 1e-4);

  // Scale from a parent (non-uniform) and an offset centre.
  Scene other;
  Node* parent = other.CreateNode("parent");
  parent->SetLocalScale({1, 1, 4});
  Node* box = other.CreateNode("box", parent);
  box->SetTag("box");
  auto* c = box->AddComponent<BoxCollider>();
  c->center = {0, 0, 1};  // local z from 0.5 to 1.5, world 2 to 6
  hit = Physics::Raycast(other, Forward());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 2, 1e-4);
  EXPECT_NEAR(hit->distance, 12, 1e-4);

  // A zero scale has no inverse, so taking the ray into the box's own space would divide by zero;
  // the answer has to be a plain miss.
  parent->SetLocalScale({1, 0, 1});  // squashed flat: nothing to hit
  EXPECT_FALSE(Physics::Raycast(other, Forward()));
}

TEST_F(PhysicsFixture, SpheresScaleByTheirLargestAxis) {
  Node* s = Sphere("ball", {0, 0, 0}, 0.5f);
  // The radius becomes 0.5 * 3 = 1.5 in every direction, which is why x = 1.4 hits although the x
  // scale is 1.
  s->SetLocalScale({1, 3, 1});
  auto hit = Physics::Raycast(scene, Forward());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -1.5f, 1e-4);
  EXPECT_NEAR(hit->normal.z, -1, 1e-4);
  EXPECT_EQ(TagHit(Forward(1.4f, 0)), "ball");
  EXPECT_EQ(TagHit(Forward(1.6f, 0)), "none");
  // The centre follows the scale axis by axis, unlike the radius: z stays 1 * 1 = 1 and the front
  // lies at 1 - 1.5 = -0.5. Using the largest scale here would put it at 1.5.
  s->GetComponent<SphereCollider>()->center = {0, 0, 1};  // scaled too: centre at z = 1
  hit = Physics::Raycast(scene, Forward());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, -0.5f, 1e-4);
}

TEST_F(PhysicsFixture, InactiveDisabledAndDestroyedCollidersAreIgnored) {
  Node* front = Box("front", {0, 0, 0});
  Box("back", {0, 0, 5});
  auto* world = scene.FindSystem<PhysicsWorld>();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->colliderCount(), 2u);

  front->SetActive(false);
  EXPECT_EQ(TagHit(Forward()), "back");
  EXPECT_EQ(world->colliderCount(), 1u) << "the registry follows enable and disable";
  front->SetActive(true);
  EXPECT_EQ(TagHit(Forward()), "front");

  front->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(TagHit(Forward()), "back");
  front->GetComponent<BoxCollider>()->SetEnabled(true);

  Node* parent = scene.CreateNode("parent");
  // The child's front face at z = -5.5 comes before "front", so whichever tag is hit tells whether
  // the child still counts.
  Box("child", {0, 0, -5}, {1, 1, 1}, parent);
  EXPECT_EQ(TagHit(Forward()), "child");
  parent->SetActive(false);  // an inactive ancestor hides it too
  EXPECT_EQ(TagHit(Forward()), "front");
  parent->SetActive(true);

  scene.Destroy(parent);
  EXPECT_EQ(TagHit(Forward()), "front") << "pending destruction already stops hits";
  // Destroy only marks the node. The step carries the removal out, and the count falls back to
  // "front" and "back".
  scene.Step(0.016f);
  EXPECT_EQ(world->colliderCount(), 2u);
}

TEST_F(PhysicsFixture, ARayStartingInsideSeesPastThatCollider) {
  Box("room", {0, 0, 0}, {4, 4, 4});
  Box("wall", {0, 0, 5});
  Sphere("bubble", {0, 0, 0}, 1);
  Ray fromInside{{0, 0, 0}, {0, 0, 1}};
  // The origin lies inside both the room and the bubble. Their far sides must not be reported
  // either, which leaves the wall as the single entry.
  EXPECT_EQ(TagHit(fromInside), "wall");
  EXPECT_EQ(Physics::RaycastAll(scene, fromInside).size(), 1u);
}

TEST_F(PhysicsFixture, DistanceLayerAndTriggerFilters) {
  Node* a = Box("a", {0, 0, 0});
  Node* b = Box("b", {0, 0, 5});
  b->SetLayer(3);
  // The front face of "a" is at z = -0.5, exactly 9.5 from the origin, so the distance limit is
  // inclusive.
  EXPECT_EQ(TagHit(Forward(), 9.5f), "a");
  EXPECT_EQ(TagHit(Forward(), 9.4f), "none");
  // The mask has one bit per layer number: bit 3 admits "b" alone, and clearing bit 0 drops "a",
  // which was left on the default layer.
  EXPECT_EQ(TagHit(Forward(), kInfiniteDistance, 1u << 3), "b");
  EXPECT_EQ(TagHit(Forward(), kInfiniteDistance, ~(1u << 0)), "b");
  a->GetComponent<BoxCollider>()->isTrigger = true;
  EXPECT_EQ(TagHit(Forward()), "a");
  // The last argument leaves triggers out. The ray then goes on through "a" to "b" instead of
  // stopping with no hit.
  auto hit = Physics::Raycast(scene, Forward(), kInfiniteDistance, kAllLayers, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->tag, "b");
  EXPECT_FALSE(Physics::Raycast(scene, {{0, 0, -10}, {0, 0, 0}})) << "no direction, no hit";
  EXPECT_FALSE(Physics::Raycast(scene, {{0, 0, -10}, {0, 0, -1}})) << "everything is behind";
}

TEST_F(PhysicsFixture, EqualDistancesGoToTheColliderEnabledFirst) {
  Box("first", {0, 0, 0});
  Box("second", {0, 0, 0});
  // Both front faces are at 9.5, so distance cannot order them; the order in which the colliders
  // were added decides, the same way in both queries.
  EXPECT_EQ(TagHit(Forward()), "first");
  auto all = Physics::RaycastAll(scene, Forward());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].tag, "first");
}

TEST_F(PhysicsFixture, APickThroughTheMainCameraFindsTheTaggedCell) {
  // Camera above the board looking down at 60 degrees, like the game view.
  Node* camNode = scene.CreateNode("cam");
  camNode->SetTag("MainCamera");
  camNode->SetPosition({0, 10, -6});
  camNode->LookAt({0, 0, 0});
  auto* cam = camNode->AddComponent<Camera>();
  // The ground's top is at y = 0 and the cell's at 0.1, so the ray would meet both and the cell
  // has to win by being nearer.
  Box("ground", {0, -0.5f, 0}, {40, 1, 40});
  Node* cell = Box("gezi_soldier", {2, 0.05f, 1}, {1, 0.1f, 1});
  Vec3 onScreen = cam->WorldToScreenPoint(cell->position());
  // A positive z means the point is in front of the camera; without that the screen position could
  // not be turned back into a ray towards the cell.
  ASSERT_GT(onScreen.z, 0);
  auto hit = Physics::Raycast(scene, Camera::Main(scene)->ScreenPointToRay({onScreen.x, onScreen.y}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->tag, "gezi_soldier");
  // The ray aims at the cell's centre but stops on its top, 0.05 higher. Going down 9.95 it moves
  // 2 in x and 7 in z, so it lands about 0.01 and 0.035 short, within the tolerance.
  EXPECT_NEAR(hit->point.x, 2, 0.05);
  EXPECT_NEAR(hit->point.z, 1, 0.05);
}
