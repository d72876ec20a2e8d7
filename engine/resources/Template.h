#pragma once
// A node-tree template loaded from a JSON file under the data folder, ready to instantiate.
// Loaded and cached by TemplateLibrary (Resources::LoadTemplate); shared and immutable.
//
// File format. A resource path names a file without its extension: "UI/taskItem" is
// "<data>/UI/taskItem.json". The file holds one node:
//
//   {
//     "name": "taskItem",            text; a file's root defaults to the file's name, other nodes
//                                    to "Node", instances to their template's root name
//     "tag": "Untagged",             text
//     "layer": 5,                    render layer, 0..31
//     "active": true,
//     "position": [0, 0, 0],         local; [x, y] leaves z at 0
//     "rotation": [0, 90, 0],        local Euler angles in degrees
//     "scale": [1, 1, 1],            or one number for all three axes
//     "components": [ { "type": "Image", "sprite": "Texture/UI/bg", "color": "#FFFFFFFF" } ],
//     "children": [ { "name": "icon", ... } ],
//     "comment": "ignored"           allowed in nodes and component settings
//   }
//
// Every field is optional. Component settings are the fields of the component type (see its
// registration); unknown fields are errors, so a typo is reported rather than ignored.
//
// Variants. Instead of copying a file to change a few values:
//   - A node may be an instance of another template: {"template": "units/soldier", ...}. The other
//     file's tree is put here, and the rest of this object patches it.
//   - A file may start from another file: {"extends": "units/soldier", ...} at the root means the
//     same thing for the whole file.
// A patch sets the node fields it names and:
//   - "components": an entry whose "type" matches a component of the base merges its settings
//     into it (the first entry of a type goes to the first component of that type, the second to
//     the second, ...); nested objects merge, other values replace; {"type": "X", "remove": true}
//     removes that component; entries beyond the base's count are added.
//   - "children": an entry named like a base child patches that child (recursively, by the same
//     rules); {"name": "x", "remove": true} removes it; an entry with "template", or whose name the
//     base does not have, is added as a new child.
// Templates may nest instances to any depth; a file that ends up including itself is an error.
//
// Errors never crash: loading a bad file logs one line naming the file, the node path inside it
// and the field (line and column for JSON syntax errors) and gives no template.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class ComponentRegistry;
struct TemplateError;

class Template {
 public:
  Template(std::string path, nlohmann::json root, ComponentRegistry& registry);

  const std::string& path() const { return path_; }
  // The fully resolved tree: plain nodes with every field present, no "template" or "extends".
  const nlohmann::json& root() const { return root_; }

  // A new detached tree (no scene, no hooks run yet); nullptr after logging its error.
  std::shared_ptr<Node> Build() const;
  // Builds the tree, then attaches it as the last child of parent; the root's components see
  // their whole tree by the time OnCreate runs. nullptr (and an error line) on failure.
  Node* Instantiate(Node* parent) const;

  // As Build, but reports the problem instead of logging it (for loaders and checkers).
  std::shared_ptr<Node> TryBuild(TemplateError& error) const;

 private:
  std::shared_ptr<Node> BuildTree(TemplateError& error, bool runAttachSteps, Node* parent) const;
  std::string path_;
  nlohmann::json root_;
  ComponentRegistry* registry_;
};

}  // namespace engine
