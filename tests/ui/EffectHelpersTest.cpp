// The small effect helpers and the one-shot effect.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "ui/EffectHelpers.h"
#include "ui/OneShotParticle.h"
#include "ui/UIWidgetFixture.h"

namespace uitest {
namespace {

// Runs each helper on a node in the test scene, lets time pass with Wait, and reads the result
// from the node or from the captured log. Lifetimes are followed through node handles, which turn
// false once the node is destroyed, so a test can still ask about an object that is gone. One wait
// ends just before the expected moment and a second just after it.
class EffectHelpersTest : public UIWidgetTest {};

TEST_F(EffectHelpersTest, DelayDestroyRemovesItsObjectAfterItsTime) {
  engine::Node* n = scene.CreateNode("puff");
  n->AddComponent<DelayDestroy>()->Time = 0.5f;
  auto h = n->handle();
  Wait(0.45f);
  EXPECT_TRUE(h);
  // Brings the total to 0.55 s, just past the 0.5 s set above.
  Wait(0.1f);
  EXPECT_FALSE(h);
}

TEST_F(EffectHelpersTest, BgkMoveScrollsTheTextureDiagonally) {
  engine::Node* n = scene.CreateNode("bg", canvas);
  n->AddComponent<engine::UIRect>();
  auto* raw = n->AddComponent<engine::RawImage>();
  n->AddComponent<BgkMove>();
  Wait(1.0f);
  EXPECT_NEAR(raw->uvRect.x, -0.1f, 0.002f);
  EXPECT_FLOAT_EQ(raw->uvRect.x, raw->uvRect.y);
  EXPECT_FLOAT_EQ(raw->uvRect.width, 1);
}

TEST_F(EffectHelpersTest, ParticleSystemUtillLogsWhenItsSystemStops) {
  engine::LogCapture log;
  engine::Node* n = scene.CreateNode("spark");
  auto* ps = n->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.2f;
  ps->startLifetime = 0.1f;
  n->AddComponent<ParticleSystemUtill>();
  Wait(0.6f);
  EXPECT_TRUE(log.Contains("OnParticleSystemStopped  粒子停止spark"));
}

TEST_F(EffectHelpersTest, OneShotEffectSitsAtTheObjectAndGoesAfterItsDuration) {
  engine::Node* parent = scene.CreateNode("bulletParent");
  engine::Node* target = scene.CreateNode("target");
  target->SetPosition({3, 0, 4});
  EXPECT_EQ(OneShotParticle::Creat("empty", target, parent), nullptr);
  engine::Node* fx = OneShotParticle::Creat("Perfabs/particle/boom", target, parent);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->parent(), parent);
  // A second build of the same template supplies the local offset stored in it; the effect must
  // keep that offset from the target.
  engine::Vec3 offset = engine::Resources::LoadTemplate("Perfabs/particle/boom")->Build()->localPosition();
  EXPECT_EQ(fx->position(), target->position() + offset);
  float d = fx->GetComponent<engine::ParticleSystem>()->duration;
  auto h = fx->handle();
  Wait(d - 0.05f);
  EXPECT_TRUE(h);
  Wait(0.1f);
  EXPECT_FALSE(h);
}

}  // namespace
}  // namespace uitest
