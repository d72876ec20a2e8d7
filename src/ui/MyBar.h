#pragma once
// A fill bar with an optional "value/total" label: the box bar, the luck meter and the battle
// counters. Finds its children "imgBar" and "txtValue" when created; owned by its node.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class MyBar : public engine::Component {
 public:
  engine::Handle<engine::Image> imgBar;
  engine::Handle<engine::Text> txtValue;

  // Fill = value / total clamped to 0..1; the label reads floor(value) "/" floor(total).
  void SetBar(float value, float total);
  // The label text SetBar writes ("3/7").
  static std::string BarText(float value, float total);

  std::string TypeName() const override { return "MyBar"; }

 protected:
  void OnCreate() override;

 private:
  void Find();
};
