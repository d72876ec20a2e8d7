#pragma once
// Turns one parsed template file into its plain node tree: checks every node field, fills the
// defaults, and expands "template"/"extends" instances by patching the other file's tree.
// Used by TemplateLibrary while loading a file; one resolver per file.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/TemplateFields.h"

namespace engine {

class Template;

class TemplateResolver {
 public:
  // Loads another template for an instance; nullptr with error filled when it cannot.
  using LoadFn = std::function<std::shared_ptr<const Template>(const std::string& path, TemplateError& error)>;

  TemplateResolver(std::string file, LoadFn load);
  // False with error() filled on the first problem.
  bool ResolveRoot(const nlohmann::json& in, const std::string& defaultName, nlohmann::json& out);
  const TemplateError& error() const { return error_; }

 private:
  bool ResolveNode(const nlohmann::json& in, const std::string& parentPath, const std::string& defaultName,
                   nlohmann::json& out);
  bool PlainNode(const nlohmann::json& in, const std::string& parentPath, const std::string& defaultName,
                 nlohmann::json& out);
  bool ApplyPatch(nlohmann::json& node, const nlohmann::json& patch, const std::string& parentPath);
  bool PatchComponents(nlohmann::json& node, const nlohmann::json& list, const std::string& path);
  bool PatchChildren(nlohmann::json& node, const nlohmann::json& list, const std::string& path);
  bool SetField(nlohmann::json& node, const std::string& key, const nlohmann::json& value, const std::string& path);
  bool CheckComponent(const nlohmann::json& entry, const std::string& path, const std::string& field);
  bool Fail(std::string node, std::string field, std::string problem);

  std::string file_;
  LoadFn load_;
  TemplateError error_;
};

}  // namespace engine
