#pragma once
// A card's level the one way the game shows it: one, two or three stars, and past level 3 the
// number beside a single star. Wraps the Star1, Star2, Star3 and moreStar widgets of a layout;
// owned by the screen or tile whose tree holds them.
#include <string>
#include <string_view>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

struct LevelStars {
  engine::Handle<engine::Node> star1, star2, star3, moreStar;
  engine::Handle<engine::Text> number;

  // Finds the star widgets under root; numberName is the text beside moreStar.
  void Find(engine::Node* root, std::string_view numberName);
  // Shows the level; numberText is what the number beside moreStar reads (levels above 3).
  void Show(int level, const std::string& numberText);
  void Show(int level) { Show(level, std::to_string(level)); }
};
