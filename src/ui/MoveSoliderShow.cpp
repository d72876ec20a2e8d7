/*
 * Fills the drag label from the card config and places it above the pointer. SetInfo must name a
 * card before SetPos has any effect, and HideUI ends that by clearing cardId.
 */
#include "ui/MoveSoliderShow.h"

#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "ui/FindWidget.h"
#include "ui/UISprites.h"

void MoveSoliderShow::OnCreate() { Find(); }

void MoveSoliderShow::Find() {
  // SetInfo may run before OnCreate, so both call this and the flag limits the search to one run.
  if (found_) return;
  found_ = true;
  engine::Node* n = node();
  Star1 = uiwidgets::FindNode(n, "Star1");
  Star2 = uiwidgets::FindNode(n, "Star2");
  Star3 = uiwidgets::FindNode(n, "Star3");
  txtStar = uiwidgets::Find<engine::Text>(n, "txtStar");
  moreStar = uiwidgets::FindNode(n, "moreStar");
  imgName = uiwidgets::Find<engine::Image>(n, "imgName");
  rect = uiwidgets::Own<engine::UIRect>(n);
}

void MoveSoliderShow::SetInfo(const std::string& id) {
  Find();
  cardId = id;
  if (GameUtils::IsEmpty(cardId)) return;
  auto* config = GameDateManager::Instance();
  auto card = config ? config->GetCardVo(cardId) : nullptr;
  if (!card) return;
  uiwidgets::SetActive(Star1, card->level == 1);
  uiwidgets::SetActive(Star2, card->level == 2);
  uiwidgets::SetActive(Star3, card->level == 3);
  if (engine::Text* t = txtStar.get()) t->text = std::to_string(card->level);
  uiwidgets::SetActive(moreStar, card->level > 3);
  if (engine::Image* img = imgName.get()) {
    auto soldier = config->GetSoldierVo(card->hero_id);
    img->sprite = UISprites::PictureOr(soldier ? soldier->name_icon : "");
  }
}

void MoveSoliderShow::SetPos(engine::Vec3 pos) {
  if (GameUtils::IsEmpty(cardId)) return;
  // Over the pointer the label would hide the very cell or bin the player aims at.
  if (engine::UIRect* r = rect.get()) {
    engine::Rect local = r->LocalRect();
    engine::Rect screen = r->ScreenRect();
    // Converts canvas units to screen pixels. For a label 100 units high drawn 200 pixels high the
    // factor is 2; with its bottom 50 units below the pivot, the pivot goes 100 + 112 = 212 pixels
    // above the pointer.
    float pxPerUnit = local.height > 0 ? screen.height / local.height : 1.0f;
    float pivotToBottom = (-local.y) * pxPerUnit;
    pos.y += pivotToBottom + kLift * pxPerUnit;
    pos.x += (-local.x - local.width * 0.5f) * pxPerUnit;
  }
  pos.z = 0;
  node()->SetPosition(pos);
}

void MoveSoliderShow::HideUI() {
  // Parking leaves the node active; clearing cardId stops a later SetPos from bringing the label
  // back.
  node()->SetPosition({-9999, 0, 0});
  cardId = DEFINE::STRING_EMPTY;
}
