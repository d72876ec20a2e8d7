#pragma once
// One daily tile of the shop: gold, diamonds and free card credits paid for by a rewarded video,
// a limited number of times per daily-shop window (the counter is shared by all daily tiles).
// Made from "UI/shopItemDay" by the shop and owned by its scroll content.
#include <memory>
#include <string>

#include "config/ConfigVo.h"
#include "config/DEFINE.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class BtnClick;

class ShopItemDay : public engine::Component {
 public:
  inline static const std::string kTipLimit = "Reached the claim limit";

  engine::Handle<engine::Text> txtGold, txtTimes, txtDiamond, txtFreeCard;
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<BtnClick> btnGet;
  std::string shopVoId = DEFINE::STRING_EMPTY;
  int limit = 0;
  std::shared_ptr<const RewardVo> shopVo;

  void ResetUI(const std::string& id, int limitNum);
  void ResetSelf() { ResetUI(shopVoId, limit); }
  void onGetClick();
  // Claims left in the current window.
  int Left() const;

  std::string TypeName() const override { return "ShopItemDay"; }

 protected:
  void OnReady() override;

 private:
  void FindWidgets();
  // Tip and false when the item cannot be claimed now (no claim left, too few diamonds).
  bool CanClaim() const;
  // The video's reward: one whole action, then the reward panel.
  void Claim();
  bool found_ = false;
};
