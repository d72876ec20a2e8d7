#pragma once
// The skill button of one blue hero on the battle display: shows the hero's skill picture and,
// when pressed, asks the hero to use its skill (the hero hides it once the skill has begun).
// Pooled by PerfabManager.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class BtnClick;
class BasicSoldier;

class BtnHeroItem : public engine::Component {
 public:
  engine::Handle<engine::Image> imgSkillBar;
  engine::Handle<engine::Image> imgSkillIcon;
  engine::Handle<BtnClick> btn;
  float skillCd = 0;
  engine::Handle<BasicSoldier> soldier;

  void Init();
  void InitItem(BasicSoldier* unit);
  void DoSkillClick();

  std::string TypeName() const override { return "BtnHeroItem"; }

 protected:
  void OnStart() override;

 private:
  bool bound_ = false;
};
