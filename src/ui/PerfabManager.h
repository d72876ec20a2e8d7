#pragma once
// Keeps the short-lived widgets and particle effects for reuse: jumping gold figures, tips,
// named effects, hero information bars and hero skill buttons. Each pool is a list of widgets
// in use and a list of idle ones; a widget is made from its template only when no idle one is
// left, and nothing is ever destroyed. A scene singleton (dies with the scene).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/scene/Handle.h"

class JumpGold;
class TipsUI;
class ParticlesCon;
class HeroInfoItem;
class BtnHeroItem;

class PerfabManager : public MonoSingleton<PerfabManager> {
 public:
  inline static const std::string kJumpGoldPath = "UI/jumpGold";
  inline static const std::string kTipsPath = "UI/tips";
  inline static const std::string kParticlePath = "Perfabs/particle/";
  inline static const std::string kHeroInfoPath = "UI/heroInfoItem";
  inline static const std::string kBtnHeroSkillPath = "UI/btnHeroSkillItem";

  std::vector<engine::Handle<JumpGold>> activeJumpGold, unactiveJumpGold;
  std::vector<engine::Handle<TipsUI>> activeTips, unactiveTips;
  std::map<std::string, std::vector<engine::Handle<ParticlesCon>>> activeParticles, unactiveParticles;
  std::vector<engine::Handle<HeroInfoItem>> unactiveHeroInfo, activeHeroInfo;
  std::vector<engine::Handle<BtnHeroItem>> unactiveBtnHeroSkill, activeBtnHeroSkill;

  // A new widget has no parent yet (the caller places it); an idle one keeps its place.
  // nullptr when the template cannot be made.
  JumpGold* GetJumpGold();
  void RemoveJump(JumpGold* item);
  TipsUI* GetTips();
  void RemoveTips(TipsUI* item);
  ParticlesCon* GetParticle(const std::string& name);
  void RemoveParticle(ParticlesCon* item);
  void ClearParticle();
  // Shown; a new bar goes under Game.goldShowUI.
  HeroInfoItem* GetHeroInfo();
  void RemoveHeroInfo(HeroInfoItem* item);
  // Shown; the caller sets its parent.
  BtnHeroItem* GetBtnHeroSkill();
  void RemoveBtnHeroSkill(BtnHeroItem* item);
  void ClearJump() {}
  void ClearTips() {}
  // Widgets in the pools, in use or idle; and the trees the pool still holds itself.
  size_t PooledCount() const;
  size_t HeldTreeCount() const { return detached_.size(); }

  std::string TypeName() const override { return "PerfabManager"; }

 protected:
  void OnDestroy() override;

 private:
  // A detached instance of a template, kept alive here until someone parents it.
  engine::Node* MakeDetached(const std::string& path);
  std::vector<std::shared_ptr<engine::Node>> detached_;
};
