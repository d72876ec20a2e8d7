#pragma once
// Reading JSON text from files we do not trust (the configuration, templates, the sprite table,
// the saved record). Never throws: numbers out of range, broken UTF-8, runaway nesting and syntax
// errors all come back as one JsonError. Objects keep their key order in ordered_json, and
// building them stays linear however many keys an object holds.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deeper than this is refused: everything that walks a parsed tree may then recurse safely.
inline constexpr int kJsonMaxDepth = 256;

struct JsonError {
  size_t line = 0;     // 1-based; 0 when the problem has no place (nesting, memory)
  size_t column = 0;   // 1-based
  std::string detail;  // "syntax error while parsing value - invalid literal; last read: 'x'"

  // "at line 3, column 7: <detail>", or the detail alone when it has no place.
  std::string Where() const;
};

// Fills out and returns true, or leaves out null and fills error. A repeated key keeps its first
// place and its last value.
bool ParseJson(std::string_view text, nlohmann::json& out, JsonError& error, int maxDepth = kJsonMaxDepth);
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonError& error, int maxDepth = kJsonMaxDepth);

// Text of a tree that never throws: bytes that are not UTF-8 become U+FFFD.
std::string DumpJson(const nlohmann::json& value, int indent = -1);
std::string DumpJson(const nlohmann::ordered_json& value, int indent = -1);

// How deeply arrays and objects nest inside value (a number or text is 0, [] is 1). Walks
// without recursion, so it is safe on trees built by code rather than by ParseJson.
size_t JsonDepth(const nlohmann::json& value);

}  // namespace engine
