/*
 * Matches names exactly, case included, so "ui" gives -1.
 */
#include "core/GameLayers.h"

int GameLayers::NameToLayer(std::string_view name) {
  if (name == "Default") return Default;
  if (name == "UI") return UI;
  if (name == "Ground") return Ground;
  if (name == "ShowModel") return ShowModel;
  return -1;
}
