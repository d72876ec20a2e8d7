#pragma once
// One tile of the reward panel: the amount, the reward's name picture, a gold or diamond icon or
// the card's live 3-D picture, and a soldier card's level stars. Made from "UI/nor_reward_Item"
// by RewardNorUI, which keeps it for reuse.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "meta/CardModelSlot.h"
#include "meta/GetBoxVo.h"

class NorRewardItem : public engine::Component {
 public:
  engine::Handle<engine::Text> txtAddValue;
  engine::Handle<engine::Image> imgName;
  engine::Handle<engine::Image> imgGold;
  engine::Handle<engine::Image> imgDiamon;
  engine::Handle<engine::RawImage> imgShowModel;
  CardModelSlot showModelCard;
  engine::Handle<engine::Node> Star1, Star2, Star3;
  engine::Handle<engine::Text> txtStar;
  engine::Handle<engine::Node> moreStar;

  void ResetUI(const GetBoxVo& boxVo);

  std::string TypeName() const override { return "NorRewardItem"; }

 protected:
  void OnReady() override;
  void OnDisable() override;

 private:
  void FindWidgets();
};
