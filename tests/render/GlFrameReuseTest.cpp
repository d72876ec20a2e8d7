// The GL pass keeps what its buffers hold from the last frame and sends only what changed: a
// second frame must still show every move and every colour change, for the small parts placed
// by the CPU into one batch and for the larger meshes drawn instanced. Run on OpenGL; where no
// context can be made they are skipped, saying so.
#include <gtest/gtest.h>

#include "render/GlSceneFixture.h"

using namespace engine;

namespace {

class GlFrameReuseTest : public rendertest::GlSceneFixture<::testing::TestWithParam<MeshShape>> {
 protected:
  void SetUp() override { StartGl({0, 3, -8}, {1.2f, 0.5f, 2}, Color::FromHex("#8FC8F0")); }
  MeshRenderer* Add(Vec3 pos, Color c) { return AddMesh("part", GetParam(), pos, {0.5f, 0.5f, 0.5f}, c); }
  static bool Sky(Color c) { return c.b > 0.8f && c.r > 0.45f && c.r < 0.7f; }
};

}  // namespace

TEST_P(GlFrameReuseTest, AStillFrameDrawsTheSameAndAChangedOneShowsTheChange) {
  const Color blue = Color::FromHex("#2050F0"), orange = Color::FromHex("#F08020");
  // All to one side of the eye, so the boxes show the same faces and share one batch.
  Add({0.5f, 0.5f, 2}, blue);
  MeshRenderer* moved = Add({1.2f, 0.5f, 2}, blue);
  MeshRenderer* painted = Add({1.9f, 0.5f, 2}, blue);
  Draw();
  Draw();  // nothing changed: drawn from what the buffers already hold
  EXPECT_TRUE(Blue(At({0.5f, 0.5f, 2})));
  EXPECT_TRUE(Blue(At({1.2f, 0.5f, 2})));
  EXPECT_TRUE(Blue(At({1.9f, 0.5f, 2})));

  moved->node()->SetLocalPosition({1.2f, 2.0f, 2});
  painted->material.color = orange;
  Draw();
  EXPECT_TRUE(Sky(At({1.2f, 0.5f, 2}))) << "where the moved part stood";
  EXPECT_TRUE(Blue(At({1.2f, 2.0f, 2}))) << "where it went";
  EXPECT_TRUE(Orange(At({1.9f, 0.5f, 2}))) << "the repainted part";
  EXPECT_TRUE(Blue(At({0.5f, 0.5f, 2}))) << "the part nobody touched";

  scene.Destroy(painted->node());
  Draw();
  EXPECT_TRUE(Sky(At({1.9f, 0.5f, 2}))) << "a part gone leaves nothing behind";
}

// Boxes go through the CPU-placed batch, balls are drawn instanced.
INSTANTIATE_TEST_SUITE_P(Meshes, GlFrameReuseTest, ::testing::Values(MeshShape::Box, MeshShape::Sphere),
                         [](const ::testing::TestParamInfo<MeshShape>& p) {
                           return p.param == MeshShape::Box ? "Batched" : "Instanced";
                         });

TEST(CameraRegistryTest, MainAndTheRenderersFollowCamerasAsTheyComeAndGo) {
  Scene scene;
  Node* group = scene.CreateNode("group");
  Node* first = scene.CreateNode("first", group);
  auto* a = first->AddComponent<Camera>();
  Node* tagged = scene.CreateNode("tagged");
  tagged->SetTag("MainCamera");
  auto* b = tagged->AddComponent<Camera>();
  Node* late = scene.CreateNode("late");
  auto* target = late->AddComponent<Camera>();
  target->targetTexture = std::make_shared<RenderTexture>();
  // Created before the others in the tree, joining last: tree order still puts it first.
  Node* early = scene.CreateNode("early");
  early->SetSiblingIndex(0);
  auto* c = early->AddComponent<Camera>();

  std::vector<Camera*> live;
  Camera::LiveInTreeOrder(scene, live);
  EXPECT_EQ(live, (std::vector<Camera*>{c, a, b, target}));
  EXPECT_EQ(Camera::Main(scene), b) << "the tagged camera wins";

  tagged->SetActive(false);
  EXPECT_EQ(Camera::Main(scene), c) << "else the first in the tree that draws to the screen";
  c->SetEnabled(false);
  group->SetActive(false);
  EXPECT_EQ(Camera::Main(scene), nullptr) << "a camera into a texture is never the main one";
  Camera::LiveInTreeOrder(scene, live);
  EXPECT_EQ(live, (std::vector<Camera*>{target}));

  group->SetActive(true);
  tagged->SetActive(true);
  scene.Destroy(tagged);
  scene.Step(0.02f);
  EXPECT_EQ(Camera::Main(scene), a);
}
