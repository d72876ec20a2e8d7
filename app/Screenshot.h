#pragma once
// Renders the scene's current frame to a PNG file, headless (no display needed).
#include <string>

namespace engine {
class Scene;
}

namespace mbapp {

bool WriteScreenshot(engine::Scene& scene, const std::string& file, std::string* error);

}  // namespace mbapp
