#pragma once
// One tile of the box summary: the reward's amount, a gold or diamond icon or the card's live
// 3-D picture, and the "new" badge of a hero met for the first time. Made from "UI/getBoxItem"
// by GetBoxUI, which keeps it for reuse.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "meta/CardModelSlot.h"
#include "meta/GetBoxVo.h"

class GetBoxItem : public engine::Component {
 public:
  engine::Handle<engine::Text> txtAddValue;
  engine::Handle<engine::Image> imgGold;
  engine::Handle<engine::Image> imgDiamon;
  engine::Handle<engine::RawImage> imgShowModel;
  engine::Handle<engine::Image> imgNew;
  engine::Handle<engine::Image> imgName;
  CardModelSlot showModelCard;

  void ResetUI(const GetBoxVo& boxVo);

  std::string TypeName() const override { return "GetBoxItem"; }

 protected:
  void OnReady() override;
  void OnDisable() override;

 private:
  void FindWidgets();
};
