/*
 * Fills the merge screen from an old and a new card and runs its slide animation. ShowUI sets the
 * pictures and numbers, then MakeSlides builds the two tweens on first use and both play forward;
 * the right one, on finishing, swaps the side frames for delayShow. onCloseClick plays the same
 * tweens backwards, and OnDisable empties both model stages, which stay for the next showing.
 * FindWidgets has to run first, because the rest works through the handles it stores.
 */
#include "board/ComposeUI.h"

#include <cmath>
#include <cstdio>

#include "board/ShowModelCard.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/Game.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/UISprites.h"

std::string ComposeUI::PlainNumber(double v) {
  if (!std::isfinite(v)) return "0";
  // Below 9e15 a double holds whole numbers exactly and the cast cannot overflow. Other values get
  // six significant digits, which also hides rounding noise in a difference: 12.3 - 10.1 prints as
  // "2.2".
  if (v == std::floor(v) && std::fabs(v) < 9e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

void ComposeUI::BindListeners() {
  Bind(btnClode, [this] { onCloseClick(); });
}

void ComposeUI::FindWidgets() {
  using uiwidgets::Find;
  using uiwidgets::FindNode;
  engine::Node* n = node();
  btnClode = Find<BtnClick>(n, "btnClode");
  imgRotate = Find<engine::Image>(n, "imgRotate");
  imgCardLeft = FindNode(n, "imgCardLeft");
  imgCardMiddle = FindNode(n, "imgCardMiddle");
  imgCardRight = FindNode(n, "imgCardRight");
  imgModelL = Find<engine::RawImage>(n, "imgModelL");
  imgModelM = Find<engine::RawImage>(n, "imgModelM");
  imgModelR = Find<engine::RawImage>(n, "imgModelR");
  imgName = Find<engine::Image>(n, "imgName");
  txtLevel = Find<engine::Text>(n, "txtLevel");
  txtHpNum = Find<engine::Text>(n, "txtHpNum");
  txtHpAdd = Find<engine::Text>(n, "txtHpAdd");
  txtAttackNum = Find<engine::Text>(n, "txtAttackNum");
  txtAttackAdd = Find<engine::Text>(n, "txtAttackAdd");
  delayShow = FindNode(n, "delayShow");
  levelStars.Find(n, "txtLevel");
}

void ComposeUI::MakeSlides() {
  engine::Scene* s = scene();
  engine::Node* left = imgCardLeft.get();
  engine::Node* right = imgCardRight.get();
  engine::Node* middle = imgCardMiddle.get();
  if (!s || !left || !right || !middle) return;
  // The frames are siblings, so sliding in local units keeps them together on any screen size.
  auto& tweens = s->System<engine::TweenSystem>();
  if (!tweenerLeft) {
    // The tween must survive its end, since onCloseClick reverses it and the next ShowUI plays it
    // again. The target is the middle frame's position at this moment; it is not read again later.
    tweenerLeft = tweens.LocalMove(left, middle->localPosition(), kSlideSeconds);
    tweenerLeft.SetAutoKill(false).Pause();
  }
  if (!tweenerRight) {
    tweenerRight = tweens.LocalMove(right, middle->localPosition(), kSlideSeconds);
    // Both slides last kSlideSeconds and start together, so one callback serves the pair. It holds
    // a handle rather than this, because the screen may be gone when it fires.
    tweenerRight.SetAutoKill(false).Pause().OnComplete([h = handle<ComposeUI>()] {
      ComposeUI* self = h.get();
      if (!self) return;
      uiwidgets::SetActive(self->imgCardLeft, false);
      uiwidgets::SetActive(self->imgCardRight, false);
      uiwidgets::SetActive(self->delayShow, true);
    });
  }
}

void ComposeUI::ShowUI(const CardVo& lastVo, const CardVo& newVo) {
  GameDateManager* config = GameDateManager::Instance();
  auto oldSoldier = config ? config->GetSoldierVo(lastVo.hero_id) : nullptr;
  auto newSoldier = config ? config->GetSoldierVo(newVo.hero_id) : nullptr;
  // One stage films the old card for both side pictures. If Make() fails the handle stays empty
  // and the next ShowUI tries again.
  if (!showModelCardL) {
    if (ShowModelCard* card = ShowModelCard::Make()) {
      showModelCardL = card->handle<ShowModelCard>();
      if (engine::RawImage* r = imgModelR.get()) r->texture = card->renderTexture;
      if (engine::RawImage* l = imgModelL.get()) l->texture = card->renderTexture;
    }
  }
  if (!showModelCardM) {
    if (ShowModelCard* card = ShowModelCard::Make()) {
      showModelCardM = card->handle<ShowModelCard>();
      if (engine::RawImage* m = imgModelM.get()) m->texture = card->renderTexture;
    }
  }
  if (ShowModelCard* m = showModelCardM.get()) m->SetCurrentCard(newVo.id);
  if (ShowModelCard* l = showModelCardL.get()) l->SetCurrentCard(lastVo.id);
  if (engine::Image* img = imgName.get()) img->sprite = UISprites::PictureOr(newSoldier ? newSoldier->name_icon : "");
  levelStars.Show(newVo.level);
  // The screen shows the old value plus the gain: hit points 100 and 150 give "100" and "+50". A
  // kind without a record counts as 0.
  int oldHp = oldSoldier ? oldSoldier->hp : 0;
  int newHp = newSoldier ? newSoldier->hp : 0;
  double oldAttack = oldSoldier ? oldSoldier->attack : 0;
  double newAttack = newSoldier ? newSoldier->attack : 0;
  if (engine::Text* t = txtHpNum.get()) t->text = std::to_string(oldHp);
  if (engine::Text* t = txtHpAdd.get()) t->text = "+" + std::to_string(newHp - oldHp);
  if (engine::Text* t = txtAttackNum.get()) t->text = PlainNumber(oldAttack);
  if (engine::Text* t = txtAttackAdd.get()) t->text = "+" + PlainNumber(newAttack - oldAttack);
  GameUtils::ShowUI(node());
  // The last finished slide switched these frames off and delayShow on, so both are reset before
  // playing.
  uiwidgets::SetActive(imgCardLeft, true);
  uiwidgets::SetActive(imgCardRight, true);
  uiwidgets::SetActive(delayShow, false);
  MakeSlides();
  tweenerLeft.PlayForward();
  tweenerRight.PlayForward();
}

void ComposeUI::onCloseClick() {
  // Sends the frames back towards their outer positions, so that the next PlayForward has a
  // distance to cover.
  tweenerLeft.PlayBackwards();
  tweenerRight.PlayBackwards();
  GameUtils::HideUI(node());
  if (Game* game = Game::instance) game->ShowComposeParticle();
}

void ComposeUI::OnUpdate(float dt) {
  engine::Image* glow = imgRotate.get();
  if (!glow || !glow->node()->ActiveInScene()) return;
  engine::Node* g = glow->node();
  engine::Vec3 e = g->localEulerAngles();
  // Scaling by dt keeps the turning speed independent of the frame rate.
  g->SetLocalEulerAngles({e.x, e.y, e.z - 80 * dt});
}

void ComposeUI::OnDisable() {
  if (ShowModelCard* l = showModelCardL.get()) l->Clear();
  if (ShowModelCard* m = showModelCardM.get()) m->Clear();
}
