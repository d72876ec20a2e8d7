#pragma once
// The preference-store keys of the profile and the save-store key of the player record, and
// the small read and write helpers every profile operation uses. Internal to the profile.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace profilekeys {

inline constexpr std::string_view kPlayerVo = "playerVo";
inline constexpr std::string_view kIsNewPlayer = "isNewPlayer";
inline constexpr std::string_view kLastLoginTime = "lastLoginTime";
inline constexpr std::string_view kTaskRushTime = "taskRushTime";
inline constexpr std::string_view kOffLineTime = "offLineTime";

// Writes to the open profile's preference store (committed at once, or with the enclosing
// transaction). A time is stored as decimal text.
void WriteInt(std::string_view key, int value);
void WriteString(std::string_view key, std::string_view value);
void WriteTime(std::string_view key, int64_t seconds);

// A whole decimal 64-bit number, optionally signed, and nothing else; nothing otherwise.
std::optional<int64_t> ParseTime(std::string_view text);
// a - b, clamped at the 64-bit limits.
int64_t TimeDifference(int64_t a, int64_t b);

}  // namespace profilekeys
