/*
 * Fills a panel from the configuration's attack figures. SetBar looks the widgets up through Find,
 * writes the description and level bar, and has GainText word each gain against level 1.
 */
#include "battle/SkillInfoBar.h"

#include <cmath>

#include "config/ConfigVo.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "ui/FindWidget.h"
#include "ui/MyBar.h"

void SkillInfoBar::OnCreate() { Find(); }

// Can be called repeatedly: handles already found are kept, so SetBar works whether or not
// OnCreate has run.
void SkillInfoBar::Find() {
  engine::Node* n = node();
  if (!barSkill) barSkill = uiwidgets::Find<MyBar>(n, "barSkill");
  if (!txtInfo) txtInfo = uiwidgets::Find<engine::Text>(n, "txtInfo");
  if (!txts.empty()) return;
  // The gain texts are the children of "txts", in order; the layout decides how many.
  if (engine::Node* list = GameUtils::CheckChild(n, "txts"))
    for (const auto& child : list->children())
      if (auto* t = child->GetComponent<engine::Text>()) txts.push_back(t->handle<engine::Text>());
}

std::string SkillInfoBar::GainText(double attackAtLevel, double attackAtOne) {
  // A hero without attack at level 1 has no gain to speak of (and nothing to divide by).
  if (attackAtOne == 0 || !std::isfinite(attackAtOne)) return "0%";
  // From 120 to 150 gives "25%"; a drop from 120 to 115 gives "-4%".
  double percent = (attackAtLevel - attackAtOne) / attackAtOne * 100;
  // Rounding a value that is not finite has no meaningful integer result.
  if (!std::isfinite(percent)) return "0%";
  return std::to_string(std::llround(percent)) + "%";
}

void SkillInfoBar::SetBar(const SoldierVo& hero, const SkillVo* skill, int level) {
  Find();
  if (skill)
    if (engine::Text* t = txtInfo.get()) t->text = skill->info;
  if (MyBar* bar = barSkill.get()) bar->SetBar(static_cast<float>(level), static_cast<float>(hero.limite_level));
  GameDateManager* config = GameDateManager::Instance();
  // Without a configuration both attacks are 0, and every text reads "0%".
  double a1 = config ? config->GetAttackByLevel(hero.id, 1) : 0;
  for (size_t k = 0; k < txts.size(); ++k) {
    engine::Text* t = txts[k].get();
    if (!t) continue;
    // The first text stands for level 2, hence k + 2.
    double ak = config ? config->GetAttackByLevel(hero.id, static_cast<int>(k) + 2) : 0;
    t->text = GainText(ak, a1);
  }
  node()->SetActive(false);
}
