#pragma once
// The floating label that follows a dragged card: its level as stars (or a number past three)
// and the soldier's name picture. A child of the main screen (MainUI.moveShow).
#include <string>

#include "config/DEFINE.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class MoveSoliderShow : public engine::Component {
 public:
  // Room between the pointer and the label, in canvas units: a fingertip, so the cell under the
  // pointer and the bin stay in sight.
  static constexpr float kLift = 56;

  engine::Handle<engine::Node> Star1, Star2, Star3;
  engine::Handle<engine::Text> txtStar;
  engine::Handle<engine::Node> moreStar;
  engine::Handle<engine::Image> imgName;
  engine::Handle<engine::UIRect> rect;
  std::string cardId = DEFINE::STRING_EMPTY;

  // Fills the label for a card; the marker only stores it.
  void SetInfo(const std::string& id);
  // Moves the label to ride above a screen position (pixels, the pointer) while it shows a
  // card: its bottom edge kLift canvas units above the point, centred on it.
  void SetPos(engine::Vec3 pos);
  // Parks the label off screen and forgets its card.
  void HideUI();

  std::string TypeName() const override { return "MoveSoliderShow"; }

 protected:
  void OnCreate() override;

 private:
  void Find();
  bool found_ = false;
};
