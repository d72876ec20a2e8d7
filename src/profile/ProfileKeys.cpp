/*
 * Writes single profile values to the preference store, and parses and subtracts times kept as
 * decimal text.
 */
#include "profile/ProfileKeys.h"

#include <charconv>
#include <limits>

#include "engine/storage/PreferenceStore.h"
#include "profile/ProfileStorage.h"

namespace profilekeys {

void WriteInt(std::string_view key, int value) { ProfileStorage::Prefs().SetInt(key, value); }

void WriteString(std::string_view key, std::string_view value) { ProfileStorage::Prefs().SetString(key, value); }

void WriteTime(std::string_view key, int64_t seconds) { WriteString(key, std::to_string(seconds)); }

std::optional<int64_t> ParseTime(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12x" converts to 12 without an error but stops before the x.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int64_t TimeDifference(int64_t a, int64_t b) {
  int64_t d = 0;
  if (!__builtin_sub_overflow(a, b, &d)) return d;
  // Overflow needs operands of opposite sign, so the sign of b picks the limit: the largest value
  // minus -1 stays the largest value.
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace profilekeys
