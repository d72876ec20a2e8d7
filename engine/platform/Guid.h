#pragma once
// A random (version 4) unique id drawn from the program's random source, so a seeded run makes
// the same ids. Printed as "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case hex.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Guid {
  std::array<uint8_t, 16> bytes{};  // in the order they are printed

  static Guid New();
  static std::optional<Guid> Parse(std::string_view text);
  std::string ToString() const;
  bool operator==(const Guid&) const = default;
};

}  // namespace engine
