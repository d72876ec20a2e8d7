#pragma once
// The hit-point and skill-charge bar floating over a hero or boss in battle. Pooled by
// PerfabManager on the Game.goldShowUI layer; the unit keeps it up to date and returns it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class HeroInfoItem : public engine::Component {
 public:
  engine::Handle<engine::Image> imgHpBar;
  engine::Handle<engine::Image> imgSkillBar;
  engine::Handle<engine::Image> imgIcon;
  float skillCd = 0;
  float totalHp = 0;

  void Init();
  // For a unit of kind id (Hero or Boss) on the blue or red side.
  void InitItem(const std::string& id, bool isBlue);
  void SetHpBar(float hp);
  void SetSkillBar(float skillRun);
  // Over the unit's position as the main camera sees it.
  void SetItemPos(engine::Node* unit);

  std::string TypeName() const override { return "HeroInfoItem"; }
};
