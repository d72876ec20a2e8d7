/*
 * Shows one reward line on a reusable tile, setting every icon on or off so that nothing stays
 * from the line before.
 */
#include "meta/GetBoxItem.h"

#include "config/KeyCodes.h"
#include "core/MathUtils.h"
#include "ui/FindWidget.h"
#include "ui/UISprites.h"

void GetBoxItem::OnReady() { FindWidgets(); }

void GetBoxItem::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  txtAddValue = Find<engine::Text>(n, "txtAddValue");
  imgGold = Find<engine::Image>(n, "imgGold");
  imgDiamon = Find<engine::Image>(n, "imgDiamon");
  imgShowModel = Find<engine::RawImage>(n, "imgShowModel");
  imgNew = Find<engine::Image>(n, "imgNew");
  imgName = Find<engine::Image>(n, "imgName");
}

void GetBoxItem::ResetUI(const GetBoxVo& boxVo) {
  // The tile can be filled before OnReady has run; an unset text handle means the widgets were not
  // looked up yet.
  if (!txtAddValue) FindWidgets();
  bool card = boxVo.type == RewardType::Solider || boxVo.type == RewardType::Hero;
  if (card) showModelCard.Show(imgShowModel, boxVo.id);
  uiwidgets::SetActive(imgGold, boxVo.type == RewardType::Gold);
  uiwidgets::SetActive(imgDiamon, boxVo.type == RewardType::Diamons);
  uiwidgets::SetActive(imgShowModel, card);
  uiwidgets::SetActive(imgNew, boxVo.type == RewardType::Hero && boxVo.isNew);
  if (engine::Text* t = txtAddValue.get()) t->text = "+" + MathUtils::GetSimpleMoney(boxVo.Value);
  if (engine::Image* img = imgName.get()) img->sprite = UISprites::PictureOr(boxVo.name);
}

// Hiding the tile empties the showcase, so a card tile needs ResetUI again before it is next
// shown.
void GetBoxItem::OnDisable() { showModelCard.Clear(); }
