#pragma once
// The level of every card on the board, drawn over its cell: stars for levels 1 to 3, the number
// beside one star past that, as every other card picture shows it. One mark per player cell,
// made from "UI/cardLevel" the first time the cell holds a card and kept; a component on a layer
// of the main screen (so it shows and hides with the board), under the screen's buttons.
#include <map>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "ui/LevelStars.h"

class Card;

class CardLevelUI : public engine::Component {
 public:
  inline static const std::string kMarkPath = "UI/cardLevel";
  // Where a mark stands on its cell, in world units from the cell's centre: on the near edge,
  // in front of the squad's feet.
  static constexpr engine::Vec3 kOffset{0, 0.12f, -0.7f};

  struct Mark {
    engine::Handle<engine::Node> node;
    LevelStars stars;
    std::string cardId;  // the card the stars were filled for
  };

  // The mark of a cell, or null when it has none yet.
  const Mark* MarkOf(const std::string& cardKey) const;
  // Places and fills every mark from the board as it stands (also run every frame).
  void Refresh();

  std::string TypeName() const override { return "CardLevelUI"; }

 protected:
  void OnUpdate(float dt) override;

 private:
  Mark* MakeMark(const std::string& cardKey);
  std::map<std::string, Mark> marks_;
};
