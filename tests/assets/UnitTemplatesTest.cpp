// The unit, bullet and skill effect templates the configuration names: each loads with the real
// component types and has what the unit, bullet and skill code looks for in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "assets/AssetFixture.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "ui/ParticlesCon.h"

namespace assettest {
namespace {

class UnitTemplatesTest : public AssetTest {
 protected:
  std::shared_ptr<engine::Node> Build(const std::string& path) {
    auto tmpl = engine::Resources::LoadTemplate(path);
    EXPECT_NE(tmpl, nullptr) << path;
    return tmpl ? tmpl->Build() : nullptr;
  }
};

const engine::AnimationState* StateOf(const engine::Animator& a, const std::string& name) {
  for (const auto& s : a.states)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<const engine::AnimationEventSpec*> EventsOf(const engine::AnimationState& s, const std::string& fn) {
  std::vector<const engine::AnimationEventSpec*> out;
  for (const auto& e : s.events)
    if (e.function == fn) out.push_back(&e);
  return out;
}

const SkillVo* SkillOf(const SoldierVo& kind) {
  for (const SkillVo& s : ShippedConfig().skill_data)
    if (s.id == kind.active_skill) return &s;
  return nullptr;
}

TEST_F(UnitTemplatesTest, EveryTemplateTheConfigurationNamesBuildsWithoutErrors) {
  std::set<std::string> paths;
  for (const UnitModel& m : EveryUnitModel()) paths.insert(m.path);
  for (const BulletVo& b : ShippedConfig().bullet_data) paths.insert(b.perfab_path);
  for (const SkillVo& s : ShippedConfig().skill_data)
    if (s.perfab_path != "empty") paths.insert(s.perfab_path);
  for (const LevelConfigVo& l : ShippedConfig().level_config_data) paths.insert(l.perfab_path);
  ASSERT_GT(paths.size(), 50u) << "the configuration was not read";

  engine::LogCapture log;
  for (const std::string& path : paths) EXPECT_NE(Build(path), nullptr) << path;
  for (const engine::LogLine& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  // The red soldiers have their own files beside the blue ones.
  EXPECT_TRUE(paths.count("Perfabs/soldier/red/dunbinglv6"));
  EXPECT_TRUE(paths.count("Perfabs/soldier/red/qishilv2"));
}

TEST_F(UnitTemplatesTest, UnitsCarryTheAnimationsAgentMarkerAndEffectsTheCodeUses) {
  for (const UnitModel& m : EveryUnitModel()) {
    SCOPED_TRACE(m.path + (m.isBlue ? " (blue)" : " (red)"));
    auto root = Build(m.path);
    ASSERT_NE(root, nullptr);

    auto* anim = root->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->entryState, "idle");
    for (const char* name : {"idle", "run", "attack", "skill", "die"}) EXPECT_TRUE(anim->HasState(name)) << name;
    EXPECT_TRUE(StateOf(*anim, "idle")->loop);
    EXPECT_TRUE(StateOf(*anim, "run")->loop);
    // The attack and death are resolved when their clips end: those clips must end.
    const engine::AnimationState* attack = StateOf(*anim, "attack");
    const engine::AnimationState* die = StateOf(*anim, "die");
    ASSERT_TRUE(attack && die);
    EXPECT_FALSE(attack->loop);
    EXPECT_FALSE(die->loop);
    auto attackEnd = EventsOf(*attack, "AnimationComplete");
    ASSERT_EQ(attackEnd.size(), 1u);
    EXPECT_EQ(attackEnd[0]->argument, "attack");
    EXPECT_FLOAT_EQ(attackEnd[0]->time, attack->length);
    auto dieEnd = EventsOf(*die, "AnimationComplete");
    ASSERT_EQ(dieEnd.size(), 1u);
    EXPECT_EQ(dieEnd[0]->argument, "die");
    EXPECT_FLOAT_EQ(dieEnd[0]->time, die->length);
    // Ranged kinds release their bullet part-way through the swing, from their weapon.
    auto release = EventsOf(*attack, "DoAttack");
    if (IsRanged(*m.kind)) {
      ASSERT_EQ(release.size(), 1u);
      EXPECT_GT(release[0]->time, 0.0f);
      EXPECT_LT(release[0]->time, attack->length);
      EXPECT_NE(root->FindDeep("attackPos"), nullptr);
    } else {
      EXPECT_TRUE(release.empty()) << "a melee kind must not fire bullets";
    }

    auto* agent = root->GetComponent<engine::NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_GT(agent->speed, 0.0f);
    // A unit that stopped short of its reach would walk up to its target for ever.
    EXPECT_LT(agent->stoppingDistance, static_cast<float>(m.kind->attack_range));

    engine::Node* quality = root->FindChild("quality");
    ASSERT_NE(quality, nullptr) << "the quality marker is a direct child";
    EXPECT_NE(quality->GetComponent<engine::MeshRenderer>(), nullptr);

    engine::Node* attackFx = root->FindDeep("attack");
    ASSERT_NE(attackFx, nullptr);
    EXPECT_NE(attackFx->GetComponent<ParticlesCon>(), nullptr);
    const SkillVo* skill = SkillOf(*m.kind);
    if (skill) {
      engine::Node* skillFx = root->FindDeep("skill");
      ASSERT_NE(skillFx, nullptr);
      EXPECT_NE(skillFx->GetComponent<ParticlesCon>(), nullptr);
      // An arrow rain lands when the user's own effect has finished: it must finish by itself.
      if (skill->type == SkillType::JianYu) {
        std::vector<engine::ParticleSystem*> systems;
        skillFx->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
        ASSERT_FALSE(systems.empty());
        for (auto* ps : systems) EXPECT_FALSE(ps->loop);
      }
    }
    // Effects the unit plays wait for it; only the running dust starts on its own.
    std::vector<ParticlesCon*> effects;
    root->GetComponentsInChildren<ParticlesCon>(effects, true);
    for (ParticlesCon* fx : effects) {
      std::vector<engine::ParticleSystem*> systems;
      fx->node()->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
      EXPECT_FALSE(systems.empty()) << fx->node()->name();
      for (auto* ps : systems) EXPECT_FALSE(ps->playOnAwake) << fx->node()->name();
    }
  }
}

TEST_F(UnitTemplatesTest, SoldiersWearTheirSideColourOnTheTintedBody) {
  // The code tints the first mesh of a unit (dragging over the bin turns it red): that mesh is
  // the torso in the side's colour.
  for (const UnitModel& m : EveryUnitModel()) {
    if (m.kind->type != SoldierType::Soldier && !(m.kind->type == SoldierType::Hero && m.isBlue)) continue;
    SCOPED_TRACE(m.path);
    auto root = Build(m.path);
    ASSERT_NE(root, nullptr);
    auto* body = root->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->node()->name(), "body");
    engine::Color c = body->material.color;
    if (m.isBlue) {
      EXPECT_GT(c.b, c.r + 0.2f);
    } else {
      EXPECT_GT(c.r, c.b + 0.2f);
    }
  }
}

TEST_F(UnitTemplatesTest, BulletsAreModelsAndSkillEffectsLastAWhile) {
  for (const BulletVo& b : ShippedConfig().bullet_data) {
    SCOPED_TRACE(b.perfab_path);
    auto root = Build(b.perfab_path);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<engine::NavAgent>(true), nullptr);
  }
  // A one-shot effect lives for the duration of its first particle system.
  for (const SkillVo& s : ShippedConfig().skill_data) {
    if (s.perfab_path == "empty") continue;
    SCOPED_TRACE(s.perfab_path);
    auto root = Build(s.perfab_path);
    ASSERT_NE(root, nullptr);
    auto* first = root->GetComponentInChildren<engine::ParticleSystem>(false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->playOnAwake);
    EXPECT_GE(first->duration, 0.3f);
    EXPECT_LE(first->duration, 3.0f);
  }
}

}  // namespace
}  // namespace assettest
