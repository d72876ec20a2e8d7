/*
 * Shows a level of 1, 2 or 3 with its own star node and anything higher with moreStar, so level 5
 * turns on moreStar alone and level 0 turns on nothing.
 */
#include "ui/LevelStars.h"

#include "ui/FindWidget.h"

void LevelStars::Find(engine::Node* root, std::string_view numberName) {
  star1 = uiwidgets::FindNode(root, "Star1");
  star2 = uiwidgets::FindNode(root, "Star2");
  star3 = uiwidgets::FindNode(root, "Star3");
  moreStar = uiwidgets::FindNode(root, "moreStar");
  number = uiwidgets::Find<engine::Text>(root, numberName);
}

void LevelStars::Show(int level, const std::string& numberText) {
  uiwidgets::SetActive(star1, level == 1);
  uiwidgets::SetActive(star2, level == 2);
  uiwidgets::SetActive(star3, level == 3);
  uiwidgets::SetActive(moreStar, level > 3);
  if (engine::Text* t = number.get()) t->text = numberText;
}
