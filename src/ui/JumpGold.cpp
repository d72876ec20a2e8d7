#include "ui/JumpGold.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "profile/UserDBManager.h"
#include "ui/FindWidget.h"
#include "ui/PerfabManager.h"

void JumpGold::Init() {
  engine::Node* n = node();
  if (!txtGold) txtGold = uiwidgets::Find<engine::Text>(n, "txtGold");
  if (!img) img = uiwidgets::Find<engine::Image>(n, "img");
  if (!rect) rect = uiwidgets::Own<engine::UIRect>(n);
  if (engine::Text* t = txtGold.get()) t->text = "+" + std::to_string(gold);
}

void JumpGold::MakeTweens() {
  engine::Scene* s = scene();
  if (tweensMade_ || !s) return;
  tweensMade_ = true;
  auto& tweens = s->System<engine::TweenSystem>();
  auto self = handle<JumpGold>();
  if (engine::Image* i = img.get()) {
    tweenerImgAlpha = tweens.Fade(i->node(), 0, kFadeSeconds);
    tweenerImgAlpha.SetAutoKill(false).Pause().OnComplete([self] {
      if (JumpGold* j = self.get()) j->Finish();
    });
  }
  if (engine::Text* t = txtGold.get()) {
    // The figure fades with its coin: a text still half there when the coin's fade hides the
    // widget would vanish in one frame.
    tweenerTxtAlpha = tweens.Fade(t->node(), 0, kFadeSeconds);
    tweenerTxtAlpha.SetAutoKill(false).Pause();
  }
  tweenerScale = tweens.Scale(node(), 0.8f, 0.5f);
  tweenerScale.SetEase(engine::Ease::OutBack).SetAutoKill(false).Pause().OnComplete([self] {
    if (JumpGold* j = self.get()) j->runTime = 0;
  });
}

void JumpGold::Show(engine::Vec3 pos, int amount) {
  Init();
  gold = amount;
  if (engine::Text* t = txtGold.get()) t->text = "+" + std::to_string(amount);
  engine::Node* n = node();
  n->SetLocalScale({0, 0, 0});
  pos.z = 0;  // a projected point carries its depth; on screen only x and y count
  n->SetPosition(pos);
  target = pos + engine::Vec3{0, moveDis, 0};
  runTime = -1000;
  MakeTweens();
  if (engine::Scene* s = scene()) s->System<engine::TweenSystem>().Move(n, target, 0.3f);
  tweenerScale.PlayForward();
  UserDBManager::Instance()->AddGold(amount);
}

void JumpGold::OnUpdate(float dt) {
  runTime += dt;
  if (runTime < waiteTime) return;
  runTime = -100;
  tweenerImgAlpha.PlayForward();
  tweenerTxtAlpha.PlayForward();
}

void JumpGold::Finish() {
  if (PerfabManager* pool = PerfabManager::Instance()) pool->RemoveJump(this);
  node()->SetActive(false);
  // Straight back to the start values (scale 0, full opacity) while hidden, ready for reuse.
  tweenerScale.Restart().Pause();
  tweenerImgAlpha.Restart().Pause();
  tweenerTxtAlpha.Restart().Pause();
  runTime = -1000;
}
