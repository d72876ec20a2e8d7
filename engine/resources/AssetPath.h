#pragma once
// Resolves the game's resource paths ("UI/taskItem", "myjson/game_config.json") under the data
// folder, and refuses any path that would leave it (absolute paths, "..", links outside).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetPath {
 public:
  // The data folder every resource path is resolved against (default: set by the program).
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The file system path of a resource, or nothing when the path is refused.
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);
  // Reads a whole file under the data folder; nothing when refused or unreadable.
  static std::optional<std::string> ReadText(std::string_view resourcePath);
};

}  // namespace engine
