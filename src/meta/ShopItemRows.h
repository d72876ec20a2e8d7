#pragma once
// The shop's box and gold rows and their tiles. A row (ShopItemBox, ShopItemGold) is made from
// its template by the shop for one ShopVo and holds one tile per RewardVo id in its own
// horizontal scroll view; a tile (ItemBoxItem, ItemGoldItem) shows one offer and buys it with
// its diamond cost. All are owned by the shop's node tree.
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigVo.h"
#include "config/DEFINE.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class BtnClick;

// One box offer.
class ItemBoxItem : public engine::Component {
 public:
  inline static const std::string kTemplate = "UI/ItemBoxItem";
  engine::Handle<engine::Text> txtInfo, txtCostDiamond;
  engine::Handle<engine::Image> imgBox, imgQuality;
  engine::Handle<BtnClick> btnGet;
  std::string shopVoId = DEFINE::STRING_EMPTY;
  std::shared_ptr<const RewardVo> shopVo;

  void ResetItem(const std::string& id);
  void ResetSelf() { ResetItem(shopVoId); }
  void onGetClick();
  std::string TypeName() const override { return "ItemBoxItem"; }

 protected:
  void OnReady() override;

 private:
  void FindWidgets();
  bool found_ = false;
};

// One gold pack.
class ItemGoldItem : public engine::Component {
 public:
  inline static const std::string kTemplate = "UI/ItemGoldItem";
  engine::Handle<engine::Text> txtGold, txtOtherGold, txtCostDiamond;
  engine::Handle<engine::Image> ImgGold, ImgOtherGold;
  engine::Handle<BtnClick> btnGet;
  std::string shopVoId = DEFINE::STRING_EMPTY;
  std::shared_ptr<const RewardVo> shopVo;

  void ResetItem(const std::string& id);
  void ResetSelf() { ResetItem(shopVoId); }
  void onGetClick();
  std::string TypeName() const override { return "ItemGoldItem"; }

 protected:
  void OnReady() override;

 private:
  void FindWidgets();
  bool found_ = false;
};

// A row of tiles of one ShopVo: T is the tile type, made from its template on the first fill.
template <class T>
class ShopItemRow : public engine::Component {
 public:
  engine::Handle<engine::ScrollView> scroll;
  std::vector<engine::Handle<T>> items;
  std::string itemId = DEFINE::STRING_EMPTY;

  void ResetUI(const std::string& itemid);
  void ResetSelf();
};

class ShopItemBox : public ShopItemRow<ItemBoxItem> {
 public:
  std::string TypeName() const override { return "ShopItemBox"; }
};

class ShopItemGold : public ShopItemRow<ItemGoldItem> {
 public:
  std::string TypeName() const override { return "ShopItemGold"; }
};
