#pragma once
// Loads template files by resource path, resolves their variants and keeps the result: each file
// is read, checked and trial-built once, and every later load shares it (failures are kept too,
// and reported again on each load). Resources owns the library the game uses; tests may make
// their own with their own registry.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Template.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

class ComponentRegistry;

class TemplateLibrary {
 public:
  explicit TemplateLibrary(ComponentRegistry& registry);

  // The template at "<data>/<path>.json"; nullptr after logging one error line.
  std::shared_ptr<const Template> Load(std::string_view path);
  // As Load, but hands the problem back instead of logging it.
  std::shared_ptr<const Template> TryLoad(std::string_view path, TemplateError& error);
  // A template from text rather than a file (tools, fuzzing); not cached. Templates it places
  // inside itself are still loaded from the data folder.
  std::shared_ptr<const Template> FromText(const std::string& path, std::string_view text, TemplateError& error);
  // Forgets every loaded file (after files changed on disk, or the data folder moved).
  void Clear() {
    cache_.clear();
    files_.clear();
  }
  size_t CachedCount() const { return cache_.size(); }
  ComponentRegistry& registry() const { return registry_; }

 private:
  struct Entry {
    std::shared_ptr<const Template> tpl;
    TemplateError error;
  };
  std::shared_ptr<const Template> LoadFile(const std::string& path, const std::string& file, TemplateError& error);
  std::shared_ptr<const Template> Resolve(const std::string& path, const nlohmann::json& parsed, TemplateError& error);

  ComponentRegistry& registry_;
  // The file each resource path resolved to under filesRoot_: shots and hits instantiate their
  // effects many times a battle, and resolving asks the file system every time.
  const std::string& FileOf(const std::string& path);
  std::unordered_map<std::string, std::string> files_;  // empty: the path was refused
  std::string filesRoot_;
  std::unordered_map<std::string, Entry> cache_;              // by resolved file path
  std::vector<std::pair<std::string, std::string>> loading_;  // (file, resource path) being loaded
};

}  // namespace engine
