/*
 * Plays one progress notice at a time as a small state machine shared between tween callbacks and
 * OnUpdate. ShowItem loads the values and starts the slide in, whose completion sets step to 1;
 * OnUpdate then counts, holds and starts the slide out. That slide's completion clears busy_ and
 * asks the game to check for another notice.
 */
#include "meta/TaskUpdateItem.h"

#include <cmath>

#include "config/GameDateManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIRect.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/FindWidget.h"
#include "ui/MyBar.h"

void TaskUpdateItem::OnReady() {
  bar = uiwidgets::Find<MyBar>(node(), "bar");
  txtTaskInfo = uiwidgets::Find<engine::Text>(node(), "txtTaskInfo");
  step = 0;
  // Read once, before any slide has moved the node. Both slide targets derive from it, so repeated
  // notices do not drift.
  initY = node()->localPosition().y;
  if (auto* rect = node()->GetComponent<engine::UIRect>()) moveDis = rect->size().y;
}

void TaskUpdateItem::ShowItem(const std::string& _taskId) {
  taskId = _taskId;
  step = 0;
  runTime = 0;
  busy_ = true;
  UserDBManager* db = UserDBManager::Instance();
  // A task with no value shown yet (new today) counts from where it stands.
  int current = db->GetTaskValue(taskId);
  startValue = static_cast<float>(db->dicTaskLast.Get(taskId, current));
  targrtValue = static_cast<float>(current);
  GameDateManager* config = GameDateManager::Instance();
  auto task = config ? config->GetTaskVo(taskId) : nullptr;
  total = task ? static_cast<float>(task->value) : 0;
  SetInfo(startValue);
  Slide(initY - moveDis, false);
  // Must follow the read of dicTaskLast above, since the count needs the earlier value as its
  // start.
  db->RushLastTaskValue(taskId);
}

void TaskUpdateItem::SetInfo(float current) {
  GameDateManager* config = GameDateManager::Instance();
  if (engine::Text* t = txtTaskInfo.get(); t && config)
    t->text = config->GetTaskInfo(taskId, static_cast<int>(std::floor(current)));
  if (MyBar* b = bar.get()) b->SetBar(current, total);
}

void TaskUpdateItem::Slide(float y, bool out) {
  // A slide still under way is stopped first, so two tweens never pull the panel towards different
  // heights.
  slide_.Kill();
  engine::Scene* s = scene();
  if (!s) return;
  engine::Vec3 p = node()->localPosition();
  slide_ = s->System<engine::TweenSystem>().LocalMove(node(), {p.x, y, p.z}, kSlideSeconds);
  // The tween dies with this node, so the callback never outlives the panel.
  slide_.OnComplete([this, out] {
    if (!out) {
      runTime = 0;
      step = 1;
      return;
    }
    busy_ = false;
    if (Game* game = Game::instance) game->CheckUpdateTask();
  });
}

void TaskUpdateItem::OnUpdate(float dt) {
  if (step == 1) {
    runTime += dt;
    if (runTime < jinduTime) {
      // Linear in time: going from 2 to 6 with 0.25 of the 0.5 seconds gone gives 4. The bar takes
      // the fraction, while SetInfo rounds the text down.
      SetInfo(startValue + (targrtValue - startValue) * (runTime / jinduTime));
      return;
    }
    // Frames seldom end exactly on jinduTime, so the final value is set outright.
    SetInfo(targrtValue);
    step = 2;
    runTime = 0;
  } else if (step == 2) {
    runTime += dt;
    if (runTime < waiteTime) return;
    // Cleared before the slide starts, or the next frame would start it again.
    step = 0;
    runTime = 0;
    Slide(initY, true);
  }
}
