/*
 * Shows a newly bought card and runs the luck meter that follows. ShowUI fills the tile and starts
 * the opening animation, whose end event goes to the Game; OnBuyCardAnimationFinish then stores
 * the new luck at once, and OnUpdate only plays the meter towards it. FinishMeter ends that play
 * from the timer, the close button or the buy-again button, and opens the luck screen if the meter
 * ran over.
 */
#include "ui/RewardUI.h"

#include <cmath>

#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "game/Game.h"
#include "meta/TutorialManager.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/MainUI.h"
#include "ui/MyBar.h"
#include "ui/RewardCardUI.h"
#include "ui/UIColors.h"

void RewardUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  txtNewCardCost = Find<engine::Text>(n, "txtNewCardCost");
  rewardCard = Find<RewardCardUI>(n, "rewardCard");
  luckBar = Find<MyBar>(n, "luckBar");
  imgRotate = Find<engine::Image>(n, "imgRotate");
  btnClose = Find<BtnClick>(n, "btnClose");
  btnAngain = Find<BtnClick>(n, "btnAngain");
  panel_ = uiwidgets::FindNode(n, "panel");
  auto* animator = n->GetComponent<engine::Animator>();
  if (!animator) animator = n->AddComponent<engine::Animator>();
  // An animator that already has the open state is left alone, so the end event is not added to it
  // a second time.
  if (!animator->HasState(kOpenState)) {
    animator->AddState(kOpenState, kOpenSeconds, false);
    animator->AddEvent(kOpenState, kOpenSeconds, kOpenEvent);
  }
  openAni_ = animator->handle<engine::Animator>();
}

void RewardUI::BindListeners() {
  if (engine::Animator* animator = openAni_.get()) {
    animator->AddEventListener(*this, [](const engine::AnimationEvent& e) {
      if (e.function != kOpenEvent) return;
      if (Game* game = Game::instance) game->OnBuyCardAnimationFinish();
    });
  }
  Bind(btnClose, [this] { onCloseClick(); });
  Bind(btnAngain, [this] { onbtnAngainClick(); });
}

void RewardUI::ShowUI(const std::string& cardId) {
  GameUtils::ShowUI(node());
  if (RewardCardUI* card = rewardCard.get()) card->Init();
  currentId = cardId;
  FillBeforeOpening();
  PlayOpening();
}

// The screen pops open over a few frames before its animation's end starts the meter; those
// frames show this card, the meter where it stands and today's price, never a blank tile or the
// previous purchase's values.
void RewardUI::FillBeforeOpening() {
  if (RewardCardUI* card = rewardCard.get()) card->ResetUI(currentId);
  if (MyBar* bar = luckBar.get())
    bar->SetBar(static_cast<float>(UserDBManager::Instance()->luckValue), static_cast<float>(total));
  SetNewCardCost();
}

void RewardUI::PlayOpening() {
  if (engine::Animator* a = openAni_.get()) a->Play(kOpenState, true);
  // 0.6 is also what OnUpdate computes at phase 0, so the panel does not jump when the animation
  // takes over.
  if (engine::Node* p = panel_.get()) p->SetLocalScale({0.6f, 0.6f, 1});
}

void RewardUI::OnBuyCardAnimationFinish() {
  UserDBManager* db = UserDBManager::Instance();
  if (RewardCardUI* card = rewardCard.get()) card->ResetUI(currentId);
  startValue = static_cast<float>(db->luckValue);
  targrtValue = db->luckValue + MathUtils::GetRandomFloor(2, 5);
  if (MyBar* bar = luckBar.get()) bar->SetBar(startValue, static_cast<float>(total));
  // Luck 198 plus 4 makes targrtValue 202: 2 is stored, but targrtValue stays at 202 so that
  // OnUpdate and FinishMeter can tell the meter ran over. Reaching exactly 200 counts as well and
  // stores 0.
  db->SetLuck(targrtValue < total ? targrtValue : targrtValue - total);
  SetNewCardCost();
  change = true;
  run = 0;
}

void RewardUI::SetNewCardCost() {
  UserDBManager* db = UserDBManager::Instance();
  int price = db->GetBuyCardMoneny();
  if (engine::Text* t = txtNewCardCost.get()) {
    t->text = std::to_string(price);
    t->color = db->gold < price ? UIColors::PriceShort() : engine::Color::White();
  }
}

void RewardUI::OnUpdate(float dt) {
  if (engine::Image* glow = imgRotate.get()) {
    engine::Node* g = glow->node();
    engine::Vec3 e = g->localEulerAngles();
    g->SetLocalEulerAngles({e.x, e.y, e.z - 80 * dt});
  }
  if (engine::Animator* a = openAni_.get(); a && a->IsInState(kOpenState))
    if (engine::Node* p = panel_.get()) {
      // The panel pops open with a small overshoot.
      float t = a->Phase();
      // Halfway through, the scale is 0.6 + 0.2 + 0.25 = 1.05, slightly over full size; the sine
      // term then fades to 0, so the panel settles at 1.
      float s = t >= 1 ? 1.0f : 0.6f + 0.4f * t + 0.25f * std::sin(3.14159265f * t);
      p->SetLocalScale({s, s, 1});
    }
  // The glow and the panel above move whether or not the meter runs; everything below is for the
  // meter alone.
  if (!change) return;
  run += dt;
  MyBar* bar = luckBar.get();
  float t200 = static_cast<float>(total);
  if (run <= totalTime) {
    float v = startValue + (static_cast<float>(targrtValue) - startValue) * run / totalTime;
    // Going from 198 to 202, the value is 200 after 0.3 s and shows as 0, then climbs towards 2,
    // so the bar is seen to start again.
    if (v >= t200) v -= t200;
    if (bar) bar->SetBar(v, t200);
    return;
  }
  FinishMeter();
}

// True means this screen has been closed in favour of the luck screen, so the caller must stop.
// False covers both no running meter and one that ended below the total; the caller then carries
// on with its own closing.
bool RewardUI::FinishMeter() {
  if (!change) return false;
  change = false;
  if (MyBar* bar = luckBar.get()) bar->SetBar(static_cast<float>(targrtValue), static_cast<float>(total));
  if (targrtValue < total) return false;
  ShowLuckUI();
  return true;
}

void RewardUI::onCloseClick() {
  // Closed before the meter's animation ended: the points are already stored, so a meter that
  // ran over must still open the luck screen (once; FinishMeter clears the animation first).
  if (FinishMeter()) return;
  GameUtils::HideUI(node());
  if (Game* game = Game::instance)
    if (MainUI* main = game->mainUI.get()) main->SetNewCardCost();
  if (BtnClick* b = btnClose.get()) TutorialManager::Instance()->CheckFinish(b->node()->name());
}

void RewardUI::onbtnAngainClick() {
  Game* game = Game::instance;
  if (!game) return;
  UserDBManager* db = UserDBManager::Instance();
  int price = db->GetBuyCardMoneny();
  // Both refusals come before FinishMeter, so a purchase that is turned down leaves a running
  // meter playing.
  if (GameUtils::IsEmpty(game->GetNewCardKey())) {
    game->ShowTips("No vacancies");
    return;
  }
  if (db->gold < price) {
    game->ShowTips("Gold inadequate");
    return;
  }
  // A meter that ran over opens the luck screen instead; the player buys again from there.
  if (FinishMeter()) return;
  GameUtils::HideUI(node());
  if (MainUI* main = game->mainUI.get()) main->SetNewCardCost();
  game->BuyRandomCard(price);
}

void RewardUI::ShowLuckUI() {
  // Called from FinishMeter, this leads back into FinishMeter through onCloseClick. The inner call
  // returns false because change is already off, and the screen is hidden as usual.
  onCloseClick();
  if (Game* game = Game::instance) game->ShowLuckUI();
}
