#pragma once
// The shop: daily items paid for by rewarded videos, chests and gold packs bought with diamonds,
// all in one scroll view in the order of the shop table. A child screen of the UI root
// (Game.shopUI); its rows are built on the first opening and refreshed in place after every
// purchase.
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;
class ShopItemDay;
class ShopItemBox;
class ShopItemGold;

class ShopUI : public ScreenBase {
 public:
  inline static const std::string kTipNoDiamond = "No Enough Diamond";
  inline static const std::string kDayTemplate = "UI/shopItemDay";
  inline static const std::string kBoxTemplate = "UI/shopItemBox";
  inline static const std::string kGoldTemplate = "UI/shopItemGold";

  engine::Handle<engine::Text> txtGold, txtDiamond;
  engine::Handle<BtnClick> btnClose;
  engine::Handle<engine::ScrollView> scroll;
  bool isInit = false;
  std::vector<engine::Handle<ShopItemDay>> listDay;
  std::vector<engine::Handle<ShopItemBox>> listBox;
  std::vector<engine::Handle<ShopItemGold>> listGold;

  void ShowUI();
  void ResetUI();
  void ResetAll();
  void RushGoldDiamond();
  void onCloseClick();

  std::string TypeName() const override { return "ShopUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;

 private:
  void BuildRows();
  void LayOut();
};
