#pragma once
// The settings of one component in a template file, as its factory reads them. Each Read fills
// its output when the key is present and leaves it alone when absent; a value of the wrong kind
// records an error naming the file, the node and the field. Keys no factory read are reported
// as unknown, so a misspelt setting never goes unnoticed. Made by the template builder.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Node;

// One problem in a template: where it is and what is wrong.
struct TemplateError {
  std::string file;     // resource path of the template ("UI/taskItem")
  std::string node;     // node path inside it ("taskItem/bg/icon"); empty for file-level problems
  std::string field;    // "layer", "components[1].color"; empty when the node itself is wrong
  std::string problem;  // "expected a number"
  std::string usedBy;   // " (used by ...)" chain when the file was pulled in by another one
  // "Template "UI/taskItem": node "taskItem/bg": field "layer": expected a whole number 0..31"
  std::string ToString() const;
};

// Shared by every TemplateFields of one build: the first error wins, later work is deferred.
struct TemplateBuildState {
  std::string file;
  std::unique_ptr<TemplateError> error;
  std::vector<std::function<void()>> afterBuild;   // once the whole tree exists (child references)
  std::vector<std::function<void()>> afterAttach;  // once the tree hangs under its parent
  void Fail(std::string node, std::string field, std::string problem);
  bool failed() const { return error != nullptr; }
};

class TemplateFields {
 public:
  TemplateFields(const nlohmann::json& settings, Node& node, std::string nodePath, std::string fieldPrefix,
                 TemplateBuildState& state);

  Node& node() const { return node_; }
  bool Has(std::string_view key) const;

  void Read(std::string_view key, float& out);
  void Read(std::string_view key, int& out);
  void Read(std::string_view key, uint32_t& out);
  void Read(std::string_view key, bool& out);
  void Read(std::string_view key, std::string& out);
  void Read(std::string_view key, Vec2& out);   // [x, y]
  void Read(std::string_view key, Vec3& out);   // [x, y, z]
  void Read(std::string_view key, Color& out);  // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
  void Read(std::string_view key, Rect& out);   // [x, y, width, height]
  // One of the given names ("Horizontal", "MiddleCenter").
  template <class E>
  void ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names);
  // A slash path of child names below this node ("Viewport/Content"; "" is the node itself),
  // resolved once the whole tree is built.
  void ReadNode(std::string_view key, Handle<Node>& out);
  // A nested object of settings ("material": {...}); fn reads it with its own fields.
  void ReadObject(std::string_view key, const std::function<void(TemplateFields&)>& fn);

  // The raw value for settings no helper covers (marks the key as read); nullptr when absent.
  const nlohmann::json* Raw(std::string_view key);
  // Records a problem with a field of this component.
  void Error(std::string_view key, std::string problem);
  // Runs fn once the tree is attached under its parent (layout that depends on the parent).
  void AfterAttach(std::function<void()> fn) { state_.afterAttach.push_back(std::move(fn)); }
  bool ok() const { return !state_.failed(); }
  // Reports the first key nobody read (called by the builder after the factory).
  void CheckAllRead();

 private:
  std::string FieldName(std::string_view key) const;
  const nlohmann::json& settings_;
  Node& node_;
  std::string nodePath_;
  std::string prefix_;
  TemplateBuildState& state_;
  std::vector<std::string> read_;
};

template <class E>
void TemplateFields::ReadEnum(std::string_view key, E& out,
                              std::initializer_list<std::pair<std::string_view, E>> names) {
  const nlohmann::json* v = Raw(key);
  if (!v) return;
  std::string choices;
  for (auto& [name, value] : names) {
    if (v->is_string() && v->template get_ref<const std::string&>() == name) {
      out = value;
      return;
    }
    choices += (choices.empty() ? "" : ", ") + std::string(name);
  }
  Error(key, "expected one of " + choices);
}

}  // namespace engine
