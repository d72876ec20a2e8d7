#pragma once
// The resource loader: files the game names by resource path ("UI/taskItem",
// "Texture/UI/txt_jinbi", "myjson/game_config"), always under the data folder (AssetPath), and
// the templates it instantiates into node trees. Process-wide; templates are cached.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/Template.h"
#include "engine/resources/TemplateLibrary.h"

namespace engine {

class Scene;

class Resources {
 public:
  // A text file: the path as given when that file exists, else the path with ".json", else ".txt".
  static std::optional<std::string> LoadText(std::string_view path);
  // Whether "<path><extension>" is a file under the data folder (extension with its dot: ".png").
  static bool Exists(std::string_view path, std::string_view extension = "");
  // The first of "<path><extension>" that exists, as a file system path.
  static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);

  // A template file ("UI/taskItem" is "<data>/UI/taskItem.json"); nullptr after one error line.
  static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
  // Loads and instantiates a template as the last child of parent; nullptr on any failure.
  static Node* Instantiate(std::string_view path, Node* parent);
  // Under the scene's root.
  static Node* Instantiate(std::string_view path, Scene& scene);

  // The library behind LoadTemplate (its registry is ComponentRegistry::Global()).
  static TemplateLibrary& Templates();
  static void ClearCache() { Templates().Clear(); }
};

}  // namespace engine
