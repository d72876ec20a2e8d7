/*
 * Deals up to three random buyable cards onto the tiles and closes the gaps as they are bought.
 * ShowUI prepares the tiles, draws the ids, hands each to its tile and sets leftNum.
 * OnChoiceFinish then counts leftNum down and picks the slide, or hides the screen after the last
 * purchase. The price is redrawn in both places because a purchase changes the gold it is compared
 * with.
 */
#include "ui/LuckUI.h"

#include <vector>

#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "profile/UserDBManager.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/RewardCardUI.h"
#include "ui/UIColors.h"

void LuckUI::FindWidgets() {
  engine::Node* n = node();
  card1 = uiwidgets::Find<RewardCardUI>(n, "card1");
  card2 = uiwidgets::Find<RewardCardUI>(n, "card2");
  card3 = uiwidgets::Find<RewardCardUI>(n, "card3");
  btnClose = uiwidgets::Find<BtnClick>(n, "btnClose");
  price_ = uiwidgets::Find<engine::Text>(n, "txtPrice");
}

void LuckUI::ShowPrice() {
  UserDBManager* db = UserDBManager::Instance();
  int price = db->GetBuyCardMoneny();
  if (engine::Text* t = price_.get()) {
    t->text = std::to_string(price);
    t->color = db->gold < price ? UIColors::PriceShort() : engine::Color::White();
  }
}

void LuckUI::BindListeners() {
  Bind(btnClose, [this] { onCloseClick(); });
}

void LuckUI::onCloseClick() { GameUtils::HideUI(node()); }

void LuckUI::ShowUI() {
  RewardCardUI* cards[3] = {card1.get(), card2.get(), card3.get()};
  for (RewardCardUI* c : cards)
    if (c) c->Init();
  GameUtils::ShowUI(node());
  std::vector<std::string> candidates = UserDBManager::Instance()->CanBuySoldierCardList();
  std::vector<std::string> picks;
  // With one or two candidates the draw allows repeats so that all three tiles still get an offer:
  // {A, B} may give A, B, A. From three upward each pick is erased from a copy, so the offers come
  // from different entries.
  if (candidates.size() < 3) {
    for (int i = 0; i < 3 && !candidates.empty(); ++i)
      picks.push_back(
          candidates[static_cast<size_t>(MathUtils::GetRandomFloor(0, static_cast<float>(candidates.size())))]);
  } else {
    std::vector<std::string> left = candidates;
    for (int i = 0; i < 3; ++i) {
      size_t at = static_cast<size_t>(MathUtils::GetRandomFloor(0, static_cast<float>(left.size())));
      picks.push_back(left[at]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  for (size_t i = 0; i < 3; ++i) {
    if (!cards[i]) continue;
    if (i < picks.size()) {
      cards[i]->ResetUI(picks[i]);
    } else {
      // Nothing buyable at all: no offer on this tile.
      cards[i]->isClick = true;
      cards[i]->node()->SetActive(false);
    }
  }
  // This is 3 or 0, as either draw fills all three tiles unless there were no candidates.
  leftNum = static_cast<int>(picks.size());
  ShowPrice();
}

void LuckUI::OnChoiceFinish() {
  RewardCardUI* c1 = card1.get();
  RewardCardUI* c2 = card2.get();
  RewardCardUI* c3 = card3.get();
  int before = leftNum;
  leftNum -= 1;
  ShowPrice();
  if (!c1 || !c2 || !c3) return;
  // The gaps are measured between the three slots, not where the tiles stand now: a bought
  // tile stays where it was bought and a tile may still be sliding, and either would pull the
  // last tile off centre.
  engine::Vec3 p1 = c1->pos;
  engine::Vec3 p2 = c2->pos;
  engine::Vec3 p3 = c3->pos;
  // Two cards remain: the left one gets the left gap (p1, p2) and the right one the right gap (p3,
  // p2). If card 2 was bought, these are c1 and c3.
  if (before == 3) {
    if (c1->isClick) {
      c2->DoMove(p1, p2);
      c3->DoMove(p3, p2);
    } else {
      c1->DoMove(p1, p2);
      (c2->isClick ? c3 : c2)->DoMove(p3, p2);
    }
  } else if (before == 2) {
    for (RewardCardUI* c : {c1, c2, c3}) c->DoMove(p1, p3);
  } else if (before == 1) {
    GameUtils::HideUI(node());
  }
}
