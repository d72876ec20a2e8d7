#include "app/Screenshot.h"

#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scene.h"

namespace mbapp {

bool WriteScreenshot(engine::Scene& scene, const std::string& file, std::string* error) {
  engine::Vec2 size = scene.screenSize();
  return engine::RenderSceneToPng(scene, static_cast<int>(size.x), static_cast<int>(size.y), file, error);
}

}  // namespace mbapp
