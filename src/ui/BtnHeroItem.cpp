#include "ui/BtnHeroItem.h"

#include "battle/BasicSoldier.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/UISprites.h"

void BtnHeroItem::Init() {
  engine::Node* n = node();
  if (!imgSkillBar) imgSkillBar = uiwidgets::Find<engine::Image>(n, "imgSkillBar");
  if (!imgSkillIcon) imgSkillIcon = uiwidgets::Find<engine::Image>(n, "imgSkillIcon");
  if (!btn) btn = uiwidgets::Find<BtnClick>(n, "btn");
  if (!btn) btn = uiwidgets::Own<BtnClick>(n);
}

void BtnHeroItem::OnStart() {
  if (bound_) return;
  bound_ = true;
  Init();
  if (BtnClick* b = btn.get()) b->AddListener(*this, [this] { DoSkillClick(); });
}

void BtnHeroItem::InitItem(BasicSoldier* unit) {
  Init();
  soldier = unit ? unit->handle<BasicSoldier>() : engine::Handle<BasicSoldier>{};
  skillCd = 0;
  if (!unit) return;
  GameDateManager* config = GameDateManager::Instance();
  if (auto kind = unit->soldierVo) {
    if (config && !GameUtils::IsEmpty(kind->active_skill))
      if (auto skill = config->GetSkillVo(kind->active_skill)) skillCd = static_cast<float>(skill->attack_cd);
    if (engine::Image* icon = imgSkillIcon.get()) icon->sprite = UISprites::PictureOr(kind->icon_hero_skill);
  }
  unit->btnHeroItem = handle<BtnHeroItem>();
  uiwidgets::SetActive(imgSkillBar, false);
}

void BtnHeroItem::DoSkillClick() {
  // The hero hides the button once its skill state has begun; a press it refuses (no enemy in
  // reach) leaves the button up, so the player can try again.
  if (BasicSoldier* unit = soldier.get()) unit->DOSkill();
}
