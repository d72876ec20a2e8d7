/*
 * Moves one coin through delay, burst, pause and flight, alternating timers in OnUpdate with
 * half-second tweens. InitItem starts the delay, Burst's tween starts the pause by setting
 * isWaite, and Fly's tween reports the landing to Game and the flight. With the default pause, a
 * coin delayed by 0.4 s lands after about 1.6 s.
 */
#include "ui/GoldFlyItem.h"

#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/Game.h"
#include "ui/GoldFly.h"
#include "ui/MainUI.h"

void GoldFlyItem::InitItem(GoldFly* flight, int value, float delay) {
  node()->SetActive(true);
  if (!rect)
    if (auto* r = node()->GetComponent<engine::UIRect>()) rect = r->handle<engine::UIRect>();
  finish = false;
  dealyTime = delay;
  isWaite = false;
  isDelay = true;
  fly = flight;
  goldValue = value;
  runTime = 0;
  // Scale zero keeps the active coin invisible until Burst restores it.
  node()->SetLocalScale({0, 0, 0});
}

void GoldFlyItem::OnUpdate(float dt) {
  if (isWaite) {
    runTime += dt;
    if (runTime >= waiteTime) {
      isWaite = false;
      // Both timers share runTime, so each one resets it when it ends; a leftover would shorten
      // the next wait.
      runTime = 0;
      Fly();
    }
  }
  if (isDelay) {
    runTime += dt;
    if (runTime >= dealyTime) {
      isDelay = false;
      runTime = 0;
      Burst();
    }
  }
}

void GoldFlyItem::Burst() {
  engine::Node* n = node();
  n->SetLocalScale({1, 1, 1});
  Game* game = Game::instance;
  MainUI* main = game ? game->mainUI.get() : nullptr;
  // Without a main screen the coin bursts from where it already is.
  engine::Vec3 centre = main ? main->node()->position() : n->position();
  n->SetPosition(centre);
  float dx = static_cast<float>(MathUtils::GetRandomFloor(-100, 100));
  float dy = static_cast<float>(MathUtils::GetRandomFloor(-100, 100));
  scene()
      ->System<engine::TweenSystem>()
      .Move(n, {centre.x + dx, centre.y + dy, 0}, 0.5f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([h = handle<GoldFlyItem>()] {
        if (GoldFlyItem* self = h.get()) self->isWaite = true;
      });
}

void GoldFlyItem::Fly() {
  Game* game = Game::instance;
  MainUI* main = game ? game->mainUI.get() : nullptr;
  engine::Image* icon = main ? main->goldIcon.get() : nullptr;
  // With no gold icon to aim at, the coin stays in place for the tween's duration but still
  // completes, so the flight can end.
  engine::Vec3 to = icon ? icon->node()->position() : node()->position();
  scene()
      ->System<engine::TweenSystem>()
      .Move(node(), to, 0.5f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([h = handle<GoldFlyItem>()] {
        GoldFlyItem* self = h.get();
        if (!self) return;
        // Must be set before ItemFinish, which looks at every coin: the last one would otherwise
        // count itself as still flying and the flight would not end.
        self->finish = true;
        if (Game* g = Game::instance) g->GoldItemFlyFinish(self);
        if (self->fly) self->fly->ItemFinish();
        self->node()->SetActive(false);
      });
}
