#pragma once
// The canvases that are live in a scene (enabled, on active nodes), so the UI's draw list and
// hit tests find the root canvases without walking every node of the scene (a battle puts
// thousands of unit parts in it). Owned by the scene; canvases join and leave themselves.
#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Canvas;

class CanvasRegistry : public SceneSystem {
 public:
  explicit CanvasRegistry(Scene& /*scene*/) {}
  void Add(Canvas* c) {
    if (std::find(live_.begin(), live_.end(), c) == live_.end()) live_.push_back(c);
  }
  void Remove(Canvas* c) { live_.erase(std::remove(live_.begin(), live_.end(), c), live_.end()); }
  const std::vector<Canvas*>& live() const { return live_; }

 private:
  std::vector<Canvas*> live_;
};

}  // namespace engine
