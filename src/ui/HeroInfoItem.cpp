/*
 * Sets up a floating bar for one unit kind and turns raw battle values into fill fractions and a
 * screen position. InitItem has to come first, since it stores the totals that SetHpBar and
 * SetSkillBar divide by; it does not touch the fills, so a reused item shows its old ones until
 * those are called.
 */
#include "ui/HeroInfoItem.h"

#include <algorithm>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "ui/FindWidget.h"
#include "ui/UISprites.h"

void HeroInfoItem::Init() {
  engine::Node* n = node();
  if (!imgHpBar) imgHpBar = uiwidgets::Find<engine::Image>(n, "imgHpBar");
  if (!imgSkillBar) imgSkillBar = uiwidgets::Find<engine::Image>(n, "imgSkillBar");
  if (!imgIcon) imgIcon = uiwidgets::Find<engine::Image>(n, "imgIcon");
}

void HeroInfoItem::InitItem(const std::string& id, bool isBlue) {
  Init();
  GameDateManager* config = GameDateManager::Instance();
  auto kind = config ? config->GetSoldierVo(id) : nullptr;
  // An unknown id leaves the item as its previous user had it.
  if (!kind) return;
  // Reset first, so a kind without an active skill does not inherit an earlier cooldown; its skill
  // bar then stays empty.
  skillCd = 0;
  if (!GameUtils::IsEmpty(kind->active_skill))
    if (auto skill = config->GetSkillVo(kind->active_skill)) skillCd = static_cast<float>(skill->attack_cd);
  totalHp = static_cast<float>(kind->hp);
  if (engine::Image* icon = imgIcon.get()) icon->sprite = UISprites::PictureOr(kind->icon_hero_bar);
  bool boss = kind->type == SoldierType::Boss;
  if (engine::Image* hp = imgHpBar.get())
    hp->sprite = boss ? "Texture/UI/icon_hp_boss" : isBlue ? "Texture/UI/hero_hp_b" : "Texture/UI/hero_hp_r";
  float s = boss ? 1.2f : 1.0f;
  node()->SetLocalScale({s, s, s});
}

void HeroInfoItem::SetHpBar(float hp) {
  // With totalHp 120, 30 hit points fill 0.25. Clamping keeps overkill at 0 and excess health at
  // 1, and a zero total gives an empty bar instead of a division by zero.
  if (engine::Image* bar = imgHpBar.get()) bar->fillAmount = totalHp > 0 ? std::clamp(hp / totalHp, 0.0f, 1.0f) : 0.0f;
}

void HeroInfoItem::SetSkillBar(float skillRun) {
  if (engine::Image* bar = imgSkillBar.get())
    bar->fillAmount = skillCd > 0 ? std::clamp(skillRun / skillCd, 0.0f, 1.0f) : 0.0f;
}

void HeroInfoItem::SetItemPos(engine::Node* unit) {
  engine::Scene* s = scene();
  if (!unit || !s) return;
  if (engine::Camera* cam = engine::Camera::Main(*s)) {
    engine::Vec3 p = cam->WorldToScreenPoint(unit->position());
    // Depth from the projection is dropped; only x and y place the bar. Without a main camera it
    // keeps its last position.
    node()->SetPosition({p.x, p.y, 0});
  }
}
