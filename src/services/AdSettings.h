#pragma once
// Where the ad network's application key comes from: the environment variable
// MB_AD_APP_KEY, else the settings file "settings/ads.json" ({"appKey": "..."}) in the data
// folder. The key is never part of the program.
#include <optional>
#include <string>
#include <string_view>

namespace adsettings {

inline constexpr const char* kKeyVariable = "MB_AD_APP_KEY";
inline constexpr const char* kSettingsPath = "settings/ads.json";

// 8 lowercase hexadecimal characters.
bool IsValidAppKey(std::string_view key);
// The configured key, or nothing (with an error line saying what is missing or wrong).
std::optional<std::string> AppKey();

}  // namespace adsettings
