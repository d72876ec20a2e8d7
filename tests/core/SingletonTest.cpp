/*
 * Checks the two singleton bases: Singleton, which builds its object on first use, and
 * MonoSingleton, which takes an active component from the current scene or creates a node for one.
 * The scene must be made current before Instance() is called, and the inits counter shows that
 * Init is not repeated on later calls.
 */
#include <gtest/gtest.h>

#include "core/MonoSingleton.h"
#include "core/Singleton.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace {

struct Counter : Singleton<Counter> {
  // Static, so the count outlives DestroyInstance and includes objects built outside Instance().
  inline static int constructed = 0;
  int value = 5;  // the constructor's default
  Counter() { ++constructed; }
};

struct Speaker : MonoSingleton<Speaker> {
  int inits = 0;
  std::string TypeName() const override { return "SoundManager"; }
  void Init() override { ++inits; }
};

}  // namespace

TEST(Singleton, FirstUseBuildsWithDefaultsAndLaterUsesShareIt) {
  Counter::DestroyInstance();
  Counter::constructed = 0;
  Counter* first = Counter::Instance();
  EXPECT_EQ(first->value, 5);
  first->value = 9;
  EXPECT_EQ(Counter::Instance(), first);
  EXPECT_EQ(Counter::Instance()->value, 9);
  // Has to be checked before other is built, which raises the count to 2.
  EXPECT_EQ(Counter::constructed, 1);
  Counter other;  // built another way: not the singleton
  EXPECT_NE(&other, Counter::Instance());
  Counter::DestroyInstance();
}

TEST(MonoSingleton, ASceneWithoutTheManagerGetsABareOneNamedAfterIt) {
  engine::Scene scene;
  SceneContext::Scope use(scene);
  Speaker* s = Speaker::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->node()->name(), "SoundManager");
  EXPECT_EQ(scene.Find("SoundManager"), s->node());
  EXPECT_EQ(Speaker::Instance(), s);
  EXPECT_EQ(s->inits, 1) << "Init runs once per instance taken";
}

TEST(MonoSingleton, FindsTheActiveOneInTheSceneAndReplacesADestroyedOne) {
  engine::Scene scene;
  SceneContext::Scope use(scene);
  engine::Node* hidden = scene.CreateNode("hidden");
  hidden->AddComponent<Speaker>();
  hidden->SetActive(false);
  engine::Node* placed = scene.CreateNode("placed");
  Speaker* mine = placed->AddComponent<Speaker>();
  EXPECT_EQ(Speaker::Instance(), mine) << "an inactive object is not found";
  EXPECT_EQ(mine->inits, 1);

  // The hidden Speaker still exists but is inactive, so the next Instance() must create a node
  // instead of returning it or the destroyed one.
  scene.DestroyImmediate(placed);
  Speaker* replacement = Speaker::Instance();
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(replacement->node()->name(), "SoundManager");
  EXPECT_EQ(replacement->inits, 1);
}

TEST(MonoSingleton, WithoutACurrentSceneItSaysSo) {
  engine::LogCapture log;
  SceneContext::SetCurrent(nullptr);
  EXPECT_EQ(Speaker::Instance(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("no current scene"));
}
