#pragma once
// 32-bit amount arithmetic that clamps at the int limits instead of overflowing.
#include <cstdint>
#include <limits>

namespace saturate {

inline int32_t Clamp32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

inline int32_t Add(int32_t a, int32_t b) { return Clamp32(static_cast<int64_t>(a) + b); }
inline int32_t Sub(int32_t a, int32_t b) { return Clamp32(static_cast<int64_t>(a) - b); }
inline int32_t Mul(int32_t a, int32_t b) { return Clamp32(static_cast<int64_t>(a) * b); }

}  // namespace saturate
