#pragma once
// Renders the scene's current frame to a PNG file, headless (no display needed). With a frame
// size larger than the scene's screen (a letterboxed landscape run) the picture is that size,
// the game's column centred between dark bars, as the window shows it.
#include <string>

namespace engine {
class Scene;
}

namespace mbapp {

bool WriteScreenshot(engine::Scene& scene, const std::string& file, std::string* error, int frameW = 0, int frameH = 0);

}  // namespace mbapp
