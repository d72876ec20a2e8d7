#pragma once
// Names of the render layers the game puts objects on. The engine only knows layer numbers;
// this table is where the game's layer names meet them.
#include <string_view>

class GameLayers {
 public:
  static constexpr int Default = 0;
  static constexpr int UI = 5;
  static constexpr int Ground = 8;
  static constexpr int ShowModel = 9;  // seen only by the showcase cameras

  // The layer number of a name ("Default", "UI", "Ground", "ShowModel"), or -1.
  static int NameToLayer(std::string_view name);
};
