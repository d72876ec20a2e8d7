// The template loader on arbitrary text, with the game's component types registered and the
// shipped data folder behind it (so "template" references reach real files).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateLibrary.h"
#include "game/GameComponents.h"
#include "ui/UIComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::AssetPath::SetRoot(MB_SOURCE_ASSETS_DIR);
  engine::Log::SetEchoToStderr(false);
  RegisterUIComponents(engine::ComponentRegistry::Global());
  RegisterGameComponents(engine::ComponentRegistry::Global());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::TemplateLibrary library(engine::ComponentRegistry::Global());
  engine::TemplateError error;
  auto tpl = library.FromText("fuzz/input", text, error);
  if (!tpl) (void)error.ToString();
  return 0;
}
