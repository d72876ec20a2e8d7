/*
 * Maps resource paths to files through AssetPath, and to node trees through one shared
 * TemplateLibrary. File lookups take the first candidate that resolves to a regular file.
 * Instantiation loads the template and then builds it under a parent, and a failure at either step
 * comes back as nullptr.
 */
#include "engine/resources/Resources.h"

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace fs = std::filesystem;

// The error_code overload gives false instead of throwing when the path cannot be examined. A
// directory gives false too.
static bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  // The first existing file decides: whatever ReadText gives for it is returned, and later
  // extensions are not tried.
  for (std::string_view ext : {"", ".json", ".txt"}) {
    std::string candidate = std::string(path) + std::string(ext);
    if (auto resolved = AssetPath::Resolve(candidate); resolved && IsFile(*resolved))
      return AssetPath::ReadText(candidate);
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
  auto resolved = AssetPath::Resolve(std::string(path) + std::string(extension));
  return resolved && IsFile(*resolved);
}

std::optional<fs::path> Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> extensions) {
  for (std::string_view ext : extensions) {
    auto resolved = AssetPath::Resolve(std::string(path) + std::string(ext));
    if (resolved && IsFile(*resolved)) return resolved;
  }
  return std::nullopt;
}

TemplateLibrary& Resources::Templates() {
  // Created on the first call, so it does not depend on the order in which static objects are
  // initialised.
  static TemplateLibrary library(ComponentRegistry::Global());
  return library;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) { return Templates().Load(path); }

Node* Resources::Instantiate(std::string_view path, Node* parent) {
  auto tpl = LoadTemplate(path);
  return tpl ? tpl->Instantiate(parent) : nullptr;
}

Node* Resources::Instantiate(std::string_view path, Scene& scene) { return Instantiate(path, &scene.root()); }

}  // namespace engine
