#pragma once
// Materials named by resource path ("Material/cardUnlock" is "<data>/Material/cardUnlock.json"):
// a JSON object {"color": "#RRGGBB[AA]", "mainTexture": "Texture/...", "unlit": false}, every
// field optional. Loaded files are cached for the process; a bad file logs one line naming it.
#include <optional>
#include <string_view>

#include "engine/render/MeshRenderer.h"

namespace engine {

class MaterialLoader {
 public:
  // The material, or nothing (after one error line) when the file is missing or malformed.
  static std::optional<Material> Load(std::string_view path);
  static void ClearCache();
};

}  // namespace engine
