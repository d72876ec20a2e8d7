/*
 * Makes random ids and converts them to and from their 36-character text. ToString and Parse place
 * the dashes before the same bytes, so printed text parses back to an equal id; Parse also takes
 * upper-case digits and does not check version or variant.
 */
#include "engine/platform/Guid.h"

#include "engine/platform/Random.h"

namespace engine {

Guid Guid::New() {
  Guid g;
  uint64_t hi = Random::NextU64(), lo = Random::NextU64();
  for (int i = 0; i < 8; ++i) {
    g.bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(hi >> (56 - 8 * i));
    g.bytes[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(lo >> (56 - 8 * i));
  }
  // Only the high four bits are replaced: 0xAB becomes 0x4B.
  g.bytes[6] = static_cast<uint8_t>((g.bytes[6] & 0x0F) | 0x40);  // version 4
  g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

std::string Guid::ToString() const {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0x0F]);
  }
  return out;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // 32 digits and 4 dashes make 36, so this one check keeps every text[pos] and text[pos + 1]
  // below in range.
  if (text.size() != 36) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  Guid g;
  size_t pos = 0;
  for (size_t i = 0; i < g.bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
    }
    int a = nibble(text[pos]), b = nibble(text[pos + 1]);
    if (a < 0 || b < 0) return std::nullopt;
    g.bytes[i] = static_cast<uint8_t>(a * 16 + b);
    pos += 2;
  }
  return g;
}

}  // namespace engine
