/*
 * Loads templates by resource path and caches the outcome by file, failures included. TryLoad
 * finds the file name, answers from the cache or reads, parses and resolves the file. Resolving
 * can call TryLoad again for included templates, and the loading_ stack follows that nesting to
 * catch loops and limit depth. A trial build comes last, so bad component settings show up on
 * loading and not at the first instantiation.
 */
#include "engine/resources/TemplateLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/json/FileText.h"
#include "engine/json/JsonParse.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/TemplateResolver.h"

namespace engine {

using nlohmann::json;

namespace {

std::string SyntaxError(const JsonError& e) {
  return e.line == 0 ? "cannot be read: " + e.detail : "JSON syntax error " + e.Where();
}

// "UI/taskItem" gives "taskItem"; a path without a slash comes back whole.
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
  // Resets every part, so an error object used before does not carry an old node or field into
  // this load.
  error = TemplateError{name, {}, {}, {}, {}};
  if (name.empty() || name.back() == '/') {
    error.problem = "empty template path";
    return nullptr;
  }
  // Copied on purpose: nested loads call FileOf again, which can clear the map its reference
  // points into.
  const std::string file = FileOf(name);
  if (file.empty()) {
    error.problem = "path refused: it leads outside the data folder";
    return nullptr;
  }
  // The key is the resolved file, so spellings that resolve alike share an entry. A failed entry
  // has no template and hands back its stored error.
  if (auto it = cache_.find(file); it != cache_.end()) {
    if (!it->second.tpl) error = it->second.error;
    return it->second.tpl;
  }
  // A file on the stack is still being loaded by an outer call, so meeting it again is a loop. If
  // A includes B and B includes A, the stack holds A and B and the message ends in "A -> B -> A".
  // Files before the loop are left out of the chain.
  auto loop = std::find_if(loading_.begin(), loading_.end(), [&](auto& l) { return l.first == file; });
  if (loop != loading_.end()) {
    std::string chain;
    for (auto it = loop; it != loading_.end(); ++it) chain += it->second + " -> ";
    error.problem = "includes itself: " + chain + name;
    return nullptr;  // not cached: the outer load of this file records the final result
  }
  // Templates placed inside templates load one inside the other; a chain this long is a
  // mistake in the data (and would otherwise run the stack out).
  constexpr size_t kMaxIncludeChain = 32;
  // With 32 loads in progress the next one is refused. It gets no cache entry of its own, since
  // the same file may load from a shorter chain.
  if (loading_.size() >= kMaxIncludeChain) {
    error.problem = "templates placed inside each other more than " + std::to_string(kMaxIncludeChain) + " deep";
    return nullptr;
  }
  // Has to be on the stack before LoadFile, whose includes come back into TryLoad, and off it
  // afterwards, or a later load of this file would look like a loop.
  loading_.emplace_back(file, name);
  auto tpl = LoadFile(name, file, error);
  loading_.pop_back();
  cache_[file] = Entry{tpl, tpl ? TemplateError{} : error};
  return tpl;
}

// Gives an empty string for a path that AssetPath refuses. Results hold for one data root and are
// dropped when it changes, because the same resource path then names another file.
const std::string& TemplateLibrary::FileOf(const std::string& path) {
  if (AssetPath::Root().native() != filesRoot_) {
    files_.clear();
    filesRoot_ = AssetPath::Root().native();
  }
  auto it = files_.find(path);
  if (it == files_.end()) {
    auto resolved = AssetPath::Resolve(path + ".json");
    it = files_.emplace(path, resolved ? resolved->string() : std::string()).first;
  }
  return it->second;
}

std::shared_ptr<const Template> TemplateLibrary::LoadFile(const std::string& path, const std::string& file,
                                                          TemplateError& error) {
  std::string why;
  auto text = ReadFileText(file, &why);
  if (!text) {
    // Depends on the exact wording ReadFileText uses for a missing file; other reasons are
    // appended after the file name.
    error.problem =
        why == "no such file" ? "no file \"" + path + ".json\" in the data folder" : "\"" + path + ".json\" " + why;
    return nullptr;
  }
  return FromText(path, *text, error);
}

// Caches nothing under path itself, but templates the text includes go through TryLoad and are
// cached.
std::shared_ptr<const Template> TemplateLibrary::FromText(const std::string& path, std::string_view text,
                                                          TemplateError& error) {
  error = TemplateError{path, {}, {}, {}, {}};
  json parsed;
  JsonError syntax;
  if (!ParseJson(text, parsed, syntax)) {
    error.problem = SyntaxError(syntax);
    return nullptr;
  }
  try {
    return Resolve(path, parsed, error);
  } catch (const json::exception& e) {
    // Every field is checked before it is used; should one still be of the wrong type, it is
    // this file's error, not the end of the game.
    error.problem = std::string("unexpected value: ") + e.what();
    return nullptr;
  }
}

std::shared_ptr<const Template> TemplateLibrary::Resolve(const std::string& path, const json& parsed,
                                                         TemplateError& error) {
  // Included templates are requested through this callback, so they get the same cache, loop check
  // and depth limit as a direct load.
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
