/*
 * Fills one wheel slot from the configured entry at its index and animates its hero badge after a
 * reward. ResetItem has to come first, because the count and the pulse do nothing without an
 * entry. The pulse then runs in stages: ResetHeroCardH swells the badge, its completion callback
 * writes the count and starts a timer, and OnUpdate passes to DoNor when the timer runs out.
 */
#include "meta/GachaItem.h"

#include "config/GameDateManager.h"
#include "core/MathUtils.h"
#include "core/Saturate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "profile/UserDBManager.h"
#include "ui/FindWidget.h"

namespace {

void Amount(const engine::Handle<engine::Image>& icon, const engine::Handle<engine::Text>& label, int value) {
  if (engine::Text* t = label.get()) t->text = "+" + MathUtils::GetSimpleMoney(value);
  uiwidgets::SetActive(icon, value > 0);
}

}  // namespace

void GachaItem::OnReady() { FindWidgets(); }

void GachaItem::FindWidgets() {
  // ResetItem may run before OnReady, so whichever comes first does the lookup and the flag turns
  // the later call into a no-op.
  if (found_) return;
  found_ = true;
  using uiwidgets::Find;
  engine::Node* n = node();
  imgGold = Find<engine::Image>(n, "imgGold");
  imgDiamond = Find<engine::Image>(n, "imgDiamond");
  imgCardS = Find<engine::Image>(n, "imgCardS");
  imgCardH = Find<engine::Image>(n, "imgCardH");
  txtGoldValue = Find<engine::Text>(n, "txtGoldValue");
  txtDiamondValue = Find<engine::Text>(n, "txtDiamondValue");
  txtCardS = Find<engine::Text>(n, "txtCardS");
  txtCardH = Find<engine::Text>(n, "txtCardH");
  imgCardHTip = uiwidgets::FindNode(n, "imgCardHTip");
  txtCardHNum = Find<engine::Text>(n, "txtCardHNum");
  currentShow = uiwidgets::FindNode(n, "currentShow");
}

void GachaItem::ResetItem(int index) {
  FindWidgets();
  GameDateManager* config = GameDateManager::Instance();
  gachaVo = config ? config->GetGachaVoByIndex(index) : nullptr;
  if (!gachaVo) return;
  Amount(imgGold, txtGoldValue, gachaVo->gold);
  Amount(imgDiamond, txtDiamondValue, gachaVo->diamond);
  Amount(imgCardS, txtCardS, gachaVo->card_s);
  Amount(imgCardH, txtCardH, gachaVo->card_h);
  uiwidgets::SetActive(imgCardHTip, gachaVo->card_h > 0);
  WriteHeroCount();
}

// Uses the same saturated sum that GetGacha pays out: card_h 1 with gachaAdd 4 reads "+5".
void GachaItem::WriteHeroCount() {
  if (!gachaVo) return;
  if (engine::Text* t = txtCardHNum.get())
    t->text = "+" + std::to_string(saturate::Add(gachaVo->card_h, UserDBManager::Instance()->gachaAdd));
}

void GachaItem::ResetHeroCardH() {
  if (!gachaVo || gachaVo->card_h <= 0) return;
  engine::Node* tip = imgCardHTip.get();
  engine::Scene* s = scene();
  if (!tip || !s) return;
  // A swell still running is stopped first, so that two tweens do not scale the same badge.
  pulse_.Kill();
  pulse_ = s->System<engine::TweenSystem>().Scale(tip, kPulseScale, kPulseSeconds);
  pulse_.SetEase(engine::Ease::OutBack);
  // Bound to the badge, a child of this slot: the callback cannot outlive the slot.
  pulse_.OnComplete([this] {
    WriteHeroCount();
    isChange = true;
    runTime = 0;
  });
}

void GachaItem::DoNor() {
  engine::Node* tip = imgCardHTip.get();
  engine::Scene* s = scene();
  if (!tip || !s) return;
  pulse_ = s->System<engine::TweenSystem>().Scale(tip, 1.0f, kPulseSeconds);
  pulse_.SetEase(engine::Ease::OutBack);
}

// With the default times the badge swells for 0.5 s, holds for 0.3 s here and shrinks for 0.5 s.
void GachaItem::OnUpdate(float dt) {
  if (!isChange) return;
  runTime += dt;
  if (runTime < waiteTime) return;
  isChange = false;
  DoNor();
}
