/*
 * Finds the application key in one of two places and passes it on only after checking its form.
 * Each failure is logged and ends in nullopt, so a caller needs to test just the result.
 */
#include "services/AdSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"

namespace adsettings {

bool IsValidAppKey(std::string_view key) {
  if (key.size() != 8) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::optional<std::string> AppKey() {
  std::string key;
  std::string from;
  // A variable that is set but empty counts as unset and the file is read. A malformed value does
  // not fall back to the file; it is refused below.
  if (const char* env = std::getenv(kKeyVariable); env && *env) {
    key = env;
    from = std::string("the environment variable ") + kKeyVariable;
  } else {
    auto text = engine::AssetPath::ReadText(kSettingsPath);
    if (!text) {
      engine::Log::Error(std::string("Ads: no application key: set ") + kKeyVariable + " or write " + kSettingsPath +
                         " in the data folder");
      return std::nullopt;
    }
    // With exceptions switched off, broken JSON gives a discarded value, which is_object rejects
    // along with arrays and plain values.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("appKey") || !doc["appKey"].is_string()) {
      engine::Log::Error(std::string("Ads: ") + kSettingsPath + ": field \"appKey\" is missing or not a text");
      return std::nullopt;
    }
    key = doc["appKey"].get<std::string>();
    from = kSettingsPath;
  }
  if (!IsValidAppKey(key)) {
    engine::Log::Error("Ads: the application key from " + from + " is not 8 lowercase hexadecimal characters");
    return std::nullopt;
  }
  return key;
}

}  // namespace adsettings
