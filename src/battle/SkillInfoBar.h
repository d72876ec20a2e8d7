#pragma once
// One skill's information panel on a hero row: the skill's description, a bar of the hero's
// level against its level cap, and the attack gain of each higher level over level 1. Finds its
// children when created; owned by its node (a child of the row).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class MyBar;
struct SoldierVo;
struct SkillVo;

class SkillInfoBar : public engine::Component {
 public:
  engine::Handle<MyBar> barSkill;
  engine::Handle<engine::Text> txtInfo;
  std::vector<engine::Handle<engine::Text>> txts;

  // Fills the panel for hero H at its level (skill S may be missing) and hides it.
  void SetBar(const SoldierVo& hero, const SkillVo* skill, int level);
  // "N%": the attack gain of a level over level 1, no decimals; "0%" when level 1 has none.
  static std::string GainText(double attackAtLevel, double attackAtOne);

  std::string TypeName() const override { return "SkillInfoBar"; }

 protected:
  void OnCreate() override;

 private:
  void Find();
};
