#include "meta/SiginItem.h"

#include "config/GameDateManager.h"
#include "core/MathUtils.h"
#include "engine/scene/Node.h"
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

void SiginItem::FindWidgets() {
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
  Amount(imgGold, txtGoldValue, day ? day->gold : 0);
  Amount(imgDiamond, txtDiamondValue, day ? day->diamond : 0);
  Amount(imgCardS, txtCardS, day ? day->card_s : 0);
  Amount(imgCardH, txtCardH, day ? day->card_h : 0);
  UserDBManager* db = UserDBManager::Instance();
  int i = db->siginindex;
  bool taken = db->siginNum > 0;
  uiwidgets::SetActive(currentShow, index == i);
  uiwidgets::SetActive(lockShow, index != i || taken);
  uiwidgets::SetActive(gettedShow, index < i || (index == i && taken));
}
