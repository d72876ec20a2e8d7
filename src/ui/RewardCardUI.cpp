/*
 * Fills a card tile from the card's config row and carries out its purchase and its slide. Init
 * records the home position and ResetUI puts the tile back there, so Init has to come before the
 * first ResetUI. A purchase sets isClick, which makes DoMove leave the tile alone until the next
 * ResetUI clears it.
 */
#include "ui/RewardCardUI.h"

#include "board/ShowModelCard.h"
#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/Game.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/LuckUI.h"
#include "ui/UISprites.h"

// A tile of a screen: ready before its screen, so the screen may fill it from its own hook.
void RewardCardUI::OnReady() {
  FindWidgets();
  if (BtnClick* b = btnGet.get()) b->AddListener(*this, [this] { onGetClick(); });
}

void RewardCardUI::FindWidgets() {
  using uiwidgets::Find;
  using uiwidgets::FindNode;
  engine::Node* n = node();
  txtStar = Find<engine::Text>(n, "txtStar");
  moreStar = FindNode(n, "moreStar");
  imgModel = Find<engine::RawImage>(n, "imgModel");
  imgName = Find<engine::Image>(n, "imgName");
  Star1 = FindNode(n, "Star1");
  Star2 = FindNode(n, "Star2");
  Star3 = FindNode(n, "Star3");
  btnGet = Find<BtnClick>(n, "btnGet");
  rec = uiwidgets::Own<engine::UIRect>(n);
}

void RewardCardUI::MakeShowcase() {
  // Init and ResetUI both come through here; while the handle still resolves, the existing
  // showcase is kept and no second one is made.
  if (showModelCard) return;
  ShowModelCard* card = ShowModelCard::Make();
  if (!card) return;
  showModelCard = card->handle<ShowModelCard>();
  if (engine::RawImage* raw = imgModel.get()) raw->texture = card->renderTexture;
}

void RewardCardUI::Init() {
  // Recorded on the first call only: later the tile may stand where a slide left it, and that
  // place would be taken for home.
  if (!homeSet_) {
    homeSet_ = true;
    pos = node()->localPosition();
  }
  MakeShowcase();
}

void RewardCardUI::ResetUI(const std::string& id) {
  isClick = false;
  // The slide is ended before the tile goes home, since a running one would move it away again.
  moveTween_.Kill();
  node()->SetLocalPosition(pos);
  node()->SetActive(true);
  cardId = id;
  MakeShowcase();
  auto* config = GameDateManager::Instance();
  auto card = config ? config->GetCardVo(cardId) : nullptr;
  if (card) {
    if (engine::Text* t = txtStar.get()) t->text = std::to_string(card->level) + "-";
    // Level 2 lights Star2 alone; level 5 lights moreStar alone, with the text "5-". With no
    // config row, these widgets keep their previous state.
    uiwidgets::SetActive(moreStar, card->level > 3);
    uiwidgets::SetActive(Star1, card->level == 1);
    uiwidgets::SetActive(Star2, card->level == 2);
    uiwidgets::SetActive(Star3, card->level == 3);
  }
  if (ShowModelCard* show = showModelCard.get()) show->SetCurrentCard(cardId);
  if (engine::Image* img = imgName.get()) {
    auto soldier = card ? config->GetSoldierVo(card->hero_id) : nullptr;
    img->sprite = UISprites::PictureOr(soldier ? soldier->name_icon : "");
  }
  SetBtnGetAc(true);
}

void RewardCardUI::onGetClick() {
  Game* game = Game::instance;
  if (!game) return;
  UserDBManager* db = UserDBManager::Instance();
  // Both refusals come before anything changes, so gold, card slots and tile stay as they were.
  if (GameUtils::IsEmpty(game->GetNewCardKey())) {
    game->ShowTips("No Space");
    return;
  }
  int price = db->GetBuyCardMoneny();
  if (db->gold < price) {
    game->ShowTips("No Enough Coin");
    return;
  }
  isClick = true;
  // The gold and the placed card are stored as one.
  db->RunAction([&] {
    db->ReduceGold(price);
    game->SetCardValue(game->GetNewCardKey(), cardId);
    db->SaveData();
  });
  if (LuckUI* luck = game->luckUI.get()) luck->OnChoiceFinish();
  node()->SetActive(false);
}

void RewardCardUI::DoMove(engine::Vec3 left, engine::Vec3 right) {
  if (isClick) return;
  engine::Scene* s = scene();
  if (!s) return;
  SetBtnGetAc(false);
  engine::Vec3 here = node()->localPosition();
  // Only x moves: left.x = -200 and right.x = 100 give -50, while y and z are kept.
  engine::Vec3 to{(left.x + right.x) * 0.5f, here.y, here.z};
  moveTween_.Kill();
  moveTween_ = s->System<engine::TweenSystem>().LocalMove(node(), to, 0.5f);
  // The callback holds a handle, not this, because the tile may be gone when the slide ends. It
  // switches the buy button, off during the slide, back on.
  moveTween_.OnComplete([h = handle<RewardCardUI>()] {
    if (RewardCardUI* self = h.get()) self->SetBtnGetAc(true);
  });
}

void RewardCardUI::SetBtnGetAc(bool ac) { uiwidgets::SetActive(btnGet, ac); }

void RewardCardUI::OnDisable() {
  if (ShowModelCard* show = showModelCard.get()) show->Clear();
  if (engine::Image* img = imgName.get()) img->sprite = UISprites::kTransparent;
  moveTween_.PlayBackwards();
}
