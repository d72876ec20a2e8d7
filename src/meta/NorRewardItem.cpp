/*
 * Shows one reward line on a reusable tile, with stars for a soldier card's level. ResetUI works
 * out the name sprite and level from the line's type and card id, then sets every icon and star on
 * or off.
 */
#include "meta/NorRewardItem.h"

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/MathUtils.h"
#include "ui/FindWidget.h"
#include "ui/UISprites.h"

void NorRewardItem::OnReady() { FindWidgets(); }

void NorRewardItem::FindWidgets() {
  using uiwidgets::Find;
  using uiwidgets::FindNode;
  engine::Node* n = node();
  txtAddValue = Find<engine::Text>(n, "txtAddValue");
  imgName = Find<engine::Image>(n, "imgName");
  imgGold = Find<engine::Image>(n, "imgGold");
  imgDiamon = Find<engine::Image>(n, "imgDiamon");
  imgShowModel = Find<engine::RawImage>(n, "imgShowModel");
  Star1 = FindNode(n, "Star1");
  Star2 = FindNode(n, "Star2");
  Star3 = FindNode(n, "Star3");
  txtStar = Find<engine::Text>(n, "txtStar");
  moreStar = FindNode(n, "moreStar");
}

void NorRewardItem::ResetUI(const GetBoxVo& boxVo) {
  // ResetUI may come before OnReady, so the lookup is done here if the text handle is still unset.
  if (!txtAddValue) FindWidgets();
  bool soldier = boxVo.type == RewardType::Solider;
  bool card = soldier || boxVo.type == RewardType::Hero;
  // Level 0 matches none of the star nodes, so hero, gold and diamond lines switch them all off.
  int level = 0;
  // Not taken from boxVo.name, because GetGacha fills the name of its gold and diamond lines with
  // DEFINE::STRING_EMPTY.
  std::string name;
  if (card) {
    showModelCard.Show(imgShowModel, boxVo.id);
    GameDateManager* config = GameDateManager::Instance();
    auto cardVo = config ? config->GetCardVo(boxVo.id) : nullptr;
    // A null cardVo also means config was not used, so this test covers both pointers.
    auto kind = cardVo ? config->GetSoldierVo(cardVo->hero_id) : nullptr;
    if (kind) name = kind->name_icon;
    if (soldier && cardVo) level = cardVo->level;
  } else if (boxVo.type == RewardType::Gold) {
    name = "Texture/UI/txt_jinbi";
  } else if (boxVo.type == RewardType::Diamons) {
    name = "Texture/UI/txt_zuanshi";
  }
  // Stars belong to soldier lines only; a reused tile must not keep a soldier's stars.
  uiwidgets::SetActive(Star1, level == 1);
  uiwidgets::SetActive(Star2, level == 2);
  uiwidgets::SetActive(Star3, level == 3);
  // Levels 1 to 3 each have their own node; a level 5 soldier shows moreStar alone and the text
  // "5-".
  uiwidgets::SetActive(moreStar, level > 3);
  if (engine::Text* t = txtStar.get(); t && soldier) t->text = std::to_string(level) + "-";
  if (engine::Image* img = imgName.get()) img->sprite = UISprites::PictureOr(name);
  uiwidgets::SetActive(imgGold, boxVo.type == RewardType::Gold);
  uiwidgets::SetActive(imgDiamon, boxVo.type == RewardType::Diamons);
  uiwidgets::SetActive(imgShowModel, card);
  if (engine::Text* t = txtAddValue.get()) t->text = "+" + MathUtils::GetSimpleMoney(boxVo.Value);
}

// The card picture is dropped when the tile is hidden; the next ResetUI with a card line sets it
// again.
void NorRewardItem::OnDisable() { showModelCard.Clear(); }
