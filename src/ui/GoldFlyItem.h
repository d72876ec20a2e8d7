#pragma once
// One coin of a gold flight: waits its turn, bursts to a random point near the screen centre,
// pauses, then flies to the main screen's gold icon and reports its landing.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class GoldFly;

class GoldFlyItem : public engine::Component {
 public:
  engine::Handle<engine::UIRect> rect;
  bool finish = true;
  GoldFly* fly = nullptr;  // the flight that launched it (owned by Game, outlives its coins' use)
  int goldValue = 0;
  float runTime = 0;
  float waiteTime = 0.2f;
  bool isWaite = false;
  bool isDelay = false;
  float dealyTime = 0.2f;

  void InitItem(GoldFly* flight, int value, float delay);

  std::string TypeName() const override { return "GoldFlyItem"; }

 protected:
  void OnUpdate(float dt) override;

 private:
  void Burst();
  void Fly();
};
