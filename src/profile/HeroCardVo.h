#pragma once
// One hero the player owns: its id, level and the hero cards collected towards the next upgrade.
// Held by value in PlayerVo.heroCardBag; saved with the player record.
#include <string>

struct HeroCardVo {
  std::string id = "empty";
  int level = 1;
  int price = 0;

  bool operator==(const HeroCardVo&) const = default;
};
