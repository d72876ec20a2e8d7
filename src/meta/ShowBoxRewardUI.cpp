/*
 * Plays a queue of reward lines one at a time. DoShowReward takes the front line, fills the
 * widgets and starts the chain DoSamlle, DoBigger, MoveCard, OnCardLanded, where each step is
 * started by the end of the tween before it. The continue button appears only at the end of the
 * chain and calls DoShowReward again, until the queue is empty and the overlay hides. The tween
 * references are members so that a new reveal can stop the previous one.
 */
#include "meta/ShowBoxRewardUI.h"

#include <algorithm>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/MyBar.h"
#include "ui/UISprites.h"

void ShowBoxRewardUI::FindWidgets() {
  using uiwidgets::Find;
  using uiwidgets::FindNode;
  engine::Node* n = node();
  imgBox = FindNode(n, "imgBox");
  imgBoxClose = Find<engine::Image>(n, "imgBoxClose");
  imgBoxOpen = Find<engine::Image>(n, "imgBoxOpen");
  imgCard = FindNode(n, "imgCard");
  imgGold = Find<engine::Image>(n, "imgGold");
  imgDiamon = Find<engine::Image>(n, "imgDiamon");
  imgShowModel = Find<engine::RawImage>(n, "imgShowModel");
  imgNew = Find<engine::Image>(n, "imgNew");
  delayShow = FindNode(n, "delayShow");
  imgName = Find<engine::Image>(n, "imgName");
  txtAddValue = Find<engine::Text>(n, "txtAddValue");
  heroShow = FindNode(n, "heroShow");
  heroPrice = Find<MyBar>(n, "heroPrice");
  txtLevel = Find<engine::Text>(n, "txtLevel");
  goldShow = FindNode(n, "goldShow");
  txtGold = Find<engine::Text>(n, "txtGold");
  diamonShow = FindNode(n, "diamonShow");
  txtDiamon = Find<engine::Text>(n, "txtDiamon");
  goOn = Find<BtnClick>(n, "goOn");
  imgRotate = Find<engine::Image>(n, "imgRotate");
}

void ShowBoxRewardUI::BindListeners() {
  Bind(goOn, [this] { DoShowReward(); });
}

void ShowBoxRewardUI::ShowUI(const GetBoxVoList& list) {
  if (!initFinish) {
    // The card's resting place is read once, before the first reveal moves it. A later reading
    // could catch the card at the box or on its way.
    if (engine::Node* card = imgCard.get()) cardPos = card->localPosition();
    initFinish = true;
  }
  GameUtils::ShowUI(node());
  // Replaces lines still waiting from an earlier call rather than adding to them.
  boxVoList.assign(list.begin(), list.end());
  DoShowReward();
}

void ShowBoxRewardUI::DoShowReward() {
  // Hidden until the card lands, so that a press cannot start the next line in the middle of a
  // reveal.
  uiwidgets::SetActive(goOn, false);
  uiwidgets::SetActive(delayShow, false);
  uiwidgets::SetActive(imgBoxClose, true);
  uiwidgets::SetActive(imgBoxOpen, false);
  // An empty list passed to ShowUI ends here too, so the overlay hides again at once.
  if (boxVoList.empty()) {
    hasCurrent_ = false;
    Hide();
    return;
  }
  // Copied out before pop_front destroys the queue's element; the reference below is to this
  // member and stays valid.
  current_ = boxVoList.front();
  boxVoList.pop_front();
  hasCurrent_ = true;
  const GetBoxVo& line = current_;
  if (engine::Text* t = txtAddValue.get()) t->text = "+" + MathUtils::GetSimpleMoney(line.Value);
  if (engine::Image* img = imgName.get()) img->sprite = UISprites::PictureOr(line.name);
  // Both currency labels get the amount whatever the line's type is; the switches below decide
  // which group is seen.
  if (engine::Text* t = txtGold.get()) t->text = MathUtils::GetSimpleMoney(line.Value);
  if (engine::Text* t = txtDiamon.get()) t->text = MathUtils::GetSimpleMoney(line.Value);
  // Soldiers and heroes share the model picture, but only a hero line also shows the price bar
  // and, if new, the imgNew mark.
  bool card = line.type == RewardType::Solider || line.type == RewardType::Hero;
  bool hero = line.type == RewardType::Hero;
  if (card) showModelCard.Show(imgShowModel, line.id);
  uiwidgets::SetActive(imgGold, line.type == RewardType::Gold);
  uiwidgets::SetActive(goldShow, line.type == RewardType::Gold);
  uiwidgets::SetActive(imgDiamon, line.type == RewardType::Diamons);
  uiwidgets::SetActive(diamonShow, line.type == RewardType::Diamons);
  uiwidgets::SetActive(imgShowModel, card);
  uiwidgets::SetActive(heroShow, hero);
  uiwidgets::SetActive(imgNew, hero && line.isNew);
  if (hero) {
    UserDBManager* db = UserDBManager::Instance();
    GameDateManager* config = GameDateManager::Instance();
    int held = db->GetHeroPrice(line.id);
    // A hero at level 0 is measured against the requirement of level 1.
    int level = std::max(db->GetHeroLevel(line.id), 1);
    int needed = config ? static_cast<int>(config->GetHeroPriceByLevel(line.id, level)) : 0;
    if (MyBar* bar = heroPrice.get()) bar->SetBar(static_cast<float>(held), static_cast<float>(needed));
  }
  DoSamlle();
}

void ShowBoxRewardUI::DoSamlle() {
  engine::Node* card = imgCard.get();
  engine::Node* box = imgBox.get();
  engine::Scene* s = scene();
  if (!card || !box || !s) {
    // With nothing to animate, the reveal jumps to its end so that the continue button still
    // appears.
    OnCardLanded();
    return;
  }
  // ShowUI may be called while an earlier reveal is running; its tweens would otherwise keep
  // moving the same nodes.
  boxTween_.Kill();
  cardMove_.Kill();
  cardScale_.Kill();
  card->SetLocalScale({0, 0, 0});
  card->SetLocalPosition(box->localPosition());  // siblings in the layout
  box->SetLocalScale({1, 1, 1});
  boxTween_ = s->System<engine::TweenSystem>().Scale(box, 0.3f, kShrinkSeconds);
  // The callback holds a handle instead of a bare pointer, since the screen may be gone when the
  // tween ends. The later steps do the same.
  boxTween_.SetEase(engine::Ease::Linear).OnComplete([h = handle<ShowBoxRewardUI>()] {
    if (ShowBoxRewardUI* self = h.get()) self->DoBigger();
  });
}

void ShowBoxRewardUI::DoBigger() {
  // The pictures are swapped while the box is at its smallest, 0.3 of full size, just before it
  // springs back.
  uiwidgets::SetActive(imgBoxOpen, true);
  uiwidgets::SetActive(imgBoxClose, false);
  engine::Node* box = imgBox.get();
  engine::Scene* s = scene();
  if (!box || !s) return;
  boxTween_ = s->System<engine::TweenSystem>().Scale(box, 1.0f, kGrowSeconds);
  boxTween_.SetEase(engine::Ease::OutBack).OnComplete([h = handle<ShowBoxRewardUI>()] {
    if (ShowBoxRewardUI* self = h.get()) self->MoveCard();
  });
}

void ShowBoxRewardUI::MoveCard() {
  engine::Node* card = imgCard.get();
  engine::Scene* s = scene();
  if (!card || !s) return;
  auto& tweens = s->System<engine::TweenSystem>();
  // Move and scale run side by side for the same time, and only the scale has a completion
  // callback, so the landing is reported once. The whole reveal takes 0.1 + 0.2 + 0.8 = 1.1
  // seconds.
  cardMove_ = tweens.LocalMove(card, cardPos, kCardSeconds);
  cardMove_.SetEase(engine::Ease::Linear);
  cardScale_ = tweens.Scale(card, 1.0f, kCardSeconds);
  cardScale_.SetEase(engine::Ease::OutBack).OnComplete([h = handle<ShowBoxRewardUI>()] {
    if (ShowBoxRewardUI* self = h.get()) self->OnCardLanded();
  });
}

void ShowBoxRewardUI::OnCardLanded() {
  uiwidgets::SetActive(delayShow, true);
  uiwidgets::SetActive(goOn, true);
}

void ShowBoxRewardUI::OnUpdate(float dt) {
  if (engine::Image* glow = imgRotate.get()) {
    engine::Node* g = glow->node();
    engine::Vec3 e = g->localEulerAngles();
    // Scaled by dt, so the glow turns 80 degrees a second at any frame rate; a frame of 0.05
    // seconds turns it by 4.
    g->SetLocalEulerAngles({e.x, e.y, e.z - 80 * dt});
  }
}

void ShowBoxRewardUI::OnDisable() { showModelCard.Clear(); }
