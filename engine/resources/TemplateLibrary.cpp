#include "engine/resources/TemplateLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/TemplateResolver.h"

namespace engine {

using nlohmann::json;

namespace {

// nlohmann reports a byte offset; people want a line and a column.
std::string SyntaxError(const std::string& text, const json::parse_error& e) {
  size_t pos = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < pos; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  std::string detail = e.what();
  // Drop the library's "[json.exception...] parse error at line 1, column 2: " prefix.
  if (auto col = detail.find("column "); col != std::string::npos)
    if (auto colon = detail.find(": ", col); colon != std::string::npos) detail = detail.substr(colon + 2);
  return "JSON syntax error at line " + std::to_string(line) + ", column " + std::to_string(pos - lineStart + 1) +
         ": " + detail;
}

std::string LastPart(std::string_view path) {
  auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

TemplateLibrary::TemplateLibrary(ComponentRegistry& registry) : registry_(registry) {}

std::shared_ptr<const Template> TemplateLibrary::Load(std::string_view path) {
  TemplateError error;
  auto tpl = TryLoad(path, error);
  if (!tpl) Log::Error(error.ToString());
  return tpl;
}

std::shared_ptr<const Template> TemplateLibrary::TryLoad(std::string_view path, TemplateError& error) {
  std::string name(path);
  error = TemplateError{name, {}, {}, {}, {}};
  if (name.empty() || name.back() == '/') {
    error.problem = "empty template path";
    return nullptr;
  }
  auto resolved = AssetPath::Resolve(name + ".json");
  if (!resolved) {
    error.problem = "path refused: it leads outside the data folder";
    return nullptr;
  }
  std::string file = resolved->string();
  if (auto it = cache_.find(file); it != cache_.end()) {
    if (!it->second.tpl) error = it->second.error;
    return it->second.tpl;
  }
  auto loop = std::find_if(loading_.begin(), loading_.end(), [&](auto& l) { return l.first == file; });
  if (loop != loading_.end()) {
    std::string chain;
    for (auto it = loop; it != loading_.end(); ++it) chain += it->second + " -> ";
    error.problem = "includes itself: " + chain + name;
    return nullptr;  // not cached: the outer load of this file records the final result
  }
  loading_.emplace_back(file, name);
  auto tpl = LoadFile(name, file, error);
  loading_.pop_back();
  cache_[file] = Entry{tpl, tpl ? TemplateError{} : error};
  return tpl;
}

std::shared_ptr<const Template> TemplateLibrary::LoadFile(const std::string& path, const std::string& file,
                                                          TemplateError& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error.problem = "no file \"" + path + ".json\" in the data folder";
    return nullptr;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  json parsed;
  try {
    parsed = json::parse(text);
  } catch (const json::parse_error& e) {
    error.problem = SyntaxError(text, e);
    return nullptr;
  }
  TemplateResolver resolver(
      path, [this](const std::string& other, TemplateError& otherError) { return TryLoad(other, otherError); });
  json root;
  if (!resolver.ResolveRoot(parsed, LastPart(path), root)) {
    error = resolver.error();
    return nullptr;
  }
  auto tpl = std::make_shared<Template>(path, std::move(root), registry_);
  // A trial build checks every component setting now, so a template that loads also builds.
  if (!tpl->TryBuild(error)) return nullptr;
  return tpl;
}

}  // namespace engine
