#pragma once
// A short message that pops up at the centre of the screen for 1.5 s. Pooled by PerfabManager
// and parented to Game.topShowUI; every text shown is also written to the "tips" journal.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class TipsUI : public engine::Component {
 public:
  engine::Handle<engine::Text> info;
  engine::Handle<engine::UIRect> rect;
  float waiteTime = 1;
  float runTime = 0;
  bool beHide = false;

  void Init();
  void ShowTips(const std::string& text);
  // Moves a tip still on screen up by its own height, making room for a newer one below it.
  void MakeRoomBelow();

  std::string TypeName() const override { return "TipsUI"; }

 protected:
  void OnUpdate(float dt) override;
};
