#pragma once
// The cameras that are live in a scene (enabled, on active nodes), so the renderers and
// Camera::Main find them without walking every node of the scene each frame (a late board holds
// thousands of unit parts). Owned by the scene; cameras join and leave themselves.
#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Camera;

class CameraRegistry : public SceneSystem {
 public:
  explicit CameraRegistry(Scene& /*scene*/) {}
  void Add(Camera* c) {
    if (std::find(live_.begin(), live_.end(), c) == live_.end()) live_.push_back(c);
  }
  void Remove(Camera* c) { live_.erase(std::remove(live_.begin(), live_.end(), c), live_.end()); }
  const std::vector<Camera*>& live() const { return live_; }

 private:
  std::vector<Camera*> live_;
};

}  // namespace engine
