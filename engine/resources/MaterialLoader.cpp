/*
 * Turns a material file into a Material and remembers the outcome per path, failures included.
 * Load looks in the cache under the lock, reads and parses without it, then locks again to store
 * the result. A bad file is therefore answered from the cache after its first failure, until
 * ClearCache drops the entries.
 */
#include "engine/resources/MaterialLoader.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/json/JsonParse.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct Cache {
  std::mutex mutex;
  // An empty optional marks a path that failed. std::less<> lets find take a string_view without
  // building a string.
  std::map<std::string, std::optional<Material>, std::less<>> entries;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Gives up at the first bad field, so a half-read material is never returned. Omitted fields keep
// Material's defaults.
std::optional<Material> Parse(std::string_view path, const std::string& text) {
  auto fail = [path](const std::string& why) -> std::optional<Material> {
    Log::Error("Material \"" + std::string(path) + "\": " + why);
    return std::nullopt;
  };
  nlohmann::json j;
  if (JsonError syntax; !ParseJson(text, j, syntax) || !j.is_object()) return fail("expected a JSON object");
  Material m;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "color") {
      if (!it->is_string()) return fail("field \"color\": expected \"#RRGGBB\" or \"#RRGGBBAA\"");
      const std::string hex = it->get<std::string>();
      // Hex digits cannot produce negative channels, so getting this fallback back from FromHex
      // means the text was not a colour.
      Color bad{-1, -1, -1, -1};
      Color c = Color::FromHex(hex.c_str(), bad);
      if (c == bad) return fail("field \"color\": \"" + hex + "\" is not a colour");
      m.color = c;
    } else if (key == "mainTexture") {
      if (!it->is_string()) return fail("field \"mainTexture\": expected a sprite path");
      m.mainTexture = it->get<std::string>();
    } else if (key == "unlit") {
      if (!it->is_boolean()) return fail("field \"unlit\": expected true or false");
      m.unlit = it->get<bool>();
    } else if (key != "comment") {
      return fail("unknown field \"" + key + "\"");
    }
  }
  return m;
}

}  // namespace

std::optional<Material> MaterialLoader::Load(std::string_view path) {
  Cache& cache = TheCache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.entries.find(path);
    if (it != cache.entries.end()) return it->second;
  }
  std::optional<Material> result;
  if (auto text = Resources::LoadText(path))
    result = Parse(path, *text);
  else
    Log::Error("Material \"" + std::string(path) + "\": no such file under the data folder");
  // Two threads can both miss and parse the same file. emplace keeps the entry stored first, and
  // each caller returns its own result.
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.entries.emplace(std::string(path), result);
  return result;
}

void MaterialLoader::ClearCache() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.entries.clear();
}

}  // namespace engine
