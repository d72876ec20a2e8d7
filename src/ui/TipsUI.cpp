/*
 * Shows a tip, times its stay and returns it to the pool. ShowTips starts a 0.5 s scale tween
 * whose end sets beHide; from then on OnUpdate counts up to waiteTime, hides the tip and hands it
 * back.
 */
#include "ui/TipsUI.h"

#include "engine/debug/DebugDump.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "ui/FindWidget.h"
#include "ui/PerfabManager.h"

void TipsUI::Init() {
  if (!info) info = uiwidgets::Find<engine::Text>(node(), "info");
  if (!rect) rect = uiwidgets::Own<engine::UIRect>(node());
}

void TipsUI::ShowTips(const std::string& text) {
  Init();
  runTime = 0;
  beHide = false;
  if (engine::Text* t = info.get()) t->text = text;
  engine::DebugDump::Append("tips", text);
  engine::Node* n = node();
  // A reused tip may still stand where MakeRoomBelow pushed it, so it is put back at the centre.
  n->SetLocalPosition({0, 0, 0});
  n->SetLocalScale({1, 1, 1});
  if (engine::Scene* s = scene()) {
    s->System<engine::TweenSystem>()
        .Scale(n, 1.0f, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([h = handle<TipsUI>()] {
          if (TipsUI* tip = h.get()) tip->beHide = true;
        });
  } else {
    beHide = true;  // not in a scene yet: count the stay from now
  }
}

void TipsUI::MakeRoomBelow() {
  Init();
  constexpr float kGap = 8;
  float height = rect ? rect->sizeDelta.y : 0;
  engine::Vec3 at = node()->localPosition();
  // A tip 40 high moves up by 48; without a rect only the gap of 8 is added.
  node()->SetLocalPosition({at.x, at.y + height + kGap, at.z});
}

void TipsUI::OnUpdate(float dt) {
  if (!beHide) return;
  runTime += dt;
  if (runTime < waiteTime) return;
  runTime = 0;
  beHide = false;
  node()->SetActive(false);
  if (PerfabManager* pool = PerfabManager::Instance()) pool->RemoveTips(this);
}
