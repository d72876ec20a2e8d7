/*
 * Fills one day tile from the sign-in table and the profile's sign-in state. ResetItem looks up
 * the widgets if needed, writes and shows or hides the four rewards, lines up those left visible,
 * and then sets the three state marks.
 */
#include "meta/SiginItem.h"

#include <algorithm>
#include <vector>

#include "config/GameDateManager.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIRect.h"
#include "profile/UserDBManager.h"
#include "ui/FindWidget.h"

namespace {

void Amount(const engine::Handle<engine::Image>& icon, const engine::Handle<engine::Text>& label, int value) {
  if (engine::Text* t = label.get()) t->text = "+" + MathUtils::GetSimpleMoney(value);
  uiwidgets::SetActive(icon, value > 0);
  uiwidgets::SetActive(label, value > 0);
}

}  // namespace

void SiginItem::OnReady() { FindWidgets(); }

void SiginItem::LineUpRewards() {
  // The rewards a day gives stand side by side in the middle of the tile.
  std::vector<engine::UIRect*> shown;
  // Goes by each icon's own active flag, which Amount has just set, so ResetItem must call Amount
  // for all four rewards first. Hidden rewards leave no hole in the line.
  for (const auto* icon : {&imgGold, &imgDiamond, &imgCardS, &imgCardH})
    if (engine::Image* img = icon->get(); img && img->node()->activeSelf())
      if (auto* rect = img->node()->GetComponent<engine::UIRect>()) shown.push_back(rect);
  auto* own = node()->GetComponent<engine::UIRect>();
  float width = own ? own->size().x : 140;
  // The spacing narrows when the tile is too small: three rewards in a width of 140 get min(68,
  // 46.7) = 46.7. Counting at least one avoids a division by zero on a day without rewards.
  float step = std::min(kRewardSpacing, width / static_cast<float>(std::max<size_t>(shown.size(), 1)));
  // Rewards crowded into a narrow tile shrink, so that an amount like +2.00k stays inside it.
  float scale = std::min(1.0f, width / (static_cast<float>(shown.size()) * kRewardWidth));
  for (size_t k = 0; k < shown.size(); ++k) {
    // Centred on the tile: three rewards at a step of 46.7 stand at -46.7, 0 and 46.7, with a
    // scale of 140 / 264 = 0.53.
    float x = (static_cast<float>(k) - static_cast<float>(shown.size() - 1) / 2) * step;
    shown[k]->SetAnchoredPosition({x, kRewardY});
    // Set on every pass, so an icon that was shrunk earlier grows back when fewer rewards are
    // shown.
    shown[k]->node()->SetLocalScale({scale, scale, 1});
  }
}

void SiginItem::FindWidgets() {
  // Called from both OnReady and ResetItem, because a tile may be filled before it is ready; the
  // first call does the lookup.
  if (found_) return;
  found_ = true;
  using uiwidgets::Find;
  using uiwidgets::FindNode;
  engine::Node* n = node();
  txtDayNum = Find<engine::Text>(n, "txtDayNum");
  imgGold = Find<engine::Image>(n, "imgGold");
  imgDiamond = Find<engine::Image>(n, "imgDiamond");
  imgCardS = Find<engine::Image>(n, "imgCardS");
  imgCardH = Find<engine::Image>(n, "imgCardH");
  txtGoldValue = Find<engine::Text>(n, "txtGoldValue");
  txtDiamondValue = Find<engine::Text>(n, "txtDiamondValue");
  txtCardS = Find<engine::Text>(n, "txtCardS");
  txtCardH = Find<engine::Text>(n, "txtCardH");
  currentShow = FindNode(n, "currentShow");
  lockShow = FindNode(n, "lockShow");
  gettedShow = FindNode(n, "gettedShow");
}

void SiginItem::ResetItem(int index) {
  FindWidgets();
  if (engine::Text* t = txtDayNum.get()) t->text = "Day " + std::to_string(index + 1);
  GameDateManager* config = GameDateManager::Instance();
  auto day = config ? config->GetSiginVoByIndex(index) : nullptr;
  // A day that is not in the table counts as zero everywhere, which hides all four rewards.
  Amount(imgGold, txtGoldValue, day ? day->gold : 0);
  Amount(imgDiamond, txtDiamondValue, day ? day->diamond : 0);
  Amount(imgCardS, txtCardS, day ? day->card_s : 0);
  Amount(imgCardH, txtCardH, day ? day->card_h : 0);
  LineUpRewards();
  UserDBManager* db = UserDBManager::Instance();
  int i = db->siginindex;
  bool taken = db->siginNum > 0;
  // The marks can overlap. With index 2 current and untaken, tile 1 is locked and taken, tile 2
  // only current, tile 3 only locked. Once the day is taken, tile 2 carries all three marks.
  uiwidgets::SetActive(currentShow, index == i);
  uiwidgets::SetActive(lockShow, index != i || taken);
  uiwidgets::SetActive(gettedShow, index < i || (index == i && taken));
}
