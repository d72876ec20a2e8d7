/*
 * Parses JSON text into a sorted or an ordered tree and reports failures as a JsonError. Parse
 * runs the library's event parser, whose events TreeBuilder turns into a tree with a stack of open
 * containers; the ParseJson overloads only choose the tree type. The other way, DumpJson writes a
 * tree as text, and JsonDepth measures nesting with a stack of its own.
 */
#include "engine/json/JsonParse.h"

#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Drops the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " and
// "[json.exception.out_of_range.406] " prefixes; the place is told by JsonError itself.
std::string Detail(const std::string& what) {
  // Both cuts apply in turn to a syntax error; text without these prefixes comes back unchanged.
  std::string text = what;
  if (text.rfind("[json.exception.", 0) == 0)
    if (size_t tag = text.find("] "); tag != std::string::npos) text.erase(0, tag + 2);
  if (text.rfind("parse error", 0) == 0)
    if (size_t col = text.find("column "); col != std::string::npos)
      if (size_t colon = text.find(": ", col); colon != std::string::npos) text.erase(0, colon + 2);
  return text;
}

// Line and column of the byte the parser stopped at (its count is one past it).
void Place(std::string_view text, size_t byte, JsonError& error) {
  size_t pos = byte == 0 ? 0 : std::min(byte - 1, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < pos; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  error.line = line;
  error.column = pos - lineStart + 1;
}

template <class J>
constexpr bool kOrdered = !std::is_same_v<typename J::object_t, typename nlohmann::json::object_t>;

// Builds the tree as the library's own builder does, but counts the nesting and files a repeated
// key in constant time (the ordered map would search its whole list for every key).
template <class J>
class TreeBuilder {
 public:
  using Int = typename J::number_integer_t;
  using Unsigned = typename J::number_unsigned_t;
  using Float = typename J::number_float_t;
  using String = typename J::string_t;
  using Binary = typename J::binary_t;

  TreeBuilder(J& root, std::string_view text, JsonError& error, int maxDepth)
      : root_(root), text_(text), error_(error), maxDepth_(static_cast<size_t>(maxDepth)) {}

  // The parser goes on as long as these events return true; a false return makes it stop.
  bool null() { return Add(J(nullptr)) != nullptr; }
  bool boolean(bool v) { return Add(J(v)) != nullptr; }
  bool number_integer(Int v) { return Add(J(v)) != nullptr; }
  bool number_unsigned(Unsigned v) { return Add(J(v)) != nullptr; }
  bool number_float(Float v, const String&) { return Add(J(v)) != nullptr; }
  bool string(String& v) { return Add(J(std::move(v))) != nullptr; }
  bool binary(Binary& v) { return Add(J::binary(std::move(v))) != nullptr; }

  bool start_object(size_t) { return Open(J::value_t::object); }
  bool start_array(size_t) { return Open(J::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  // Only makes room for the value and points slot_ at it; the value comes with the next event, and
  // Add writes it there.
  bool key(String& k) {
    Frame& top = frames_.back();
    auto& object = top.value->template get_ref<typename J::object_t&>();
    if constexpr (kOrdered<J>) {
      using Entries = std::vector<std::pair<const std::string, J>, typename J::object_t::allocator_type>;
      // The library's ordered map is a vector of pairs underneath. Appending to that base skips
      // the search its own insertion would make.
      auto& entries = static_cast<Entries&>(object);
      // In {"a":1,"b":2,"a":3} the second "a" finds place 0, so 3 overwrites 1 and the order stays
      // a, b. try_emplace copies k, which leaves it whole for the move below.
      auto [it, added] = top.index.try_emplace(k, entries.size());
      if (added) {
        entries.emplace_back(std::move(k), J());
        slot_ = &entries.back().second;
      } else {
        slot_ = &entries[it->second].second;
      }
    } else {
      slot_ = &object[std::move(k)];
    }
    return true;
  }

  // A template because the library passes different exception types here, for syntax errors and
  // for numbers out of range.
  template <class Exception>
  bool parse_error(size_t position, const std::string&, const Exception& e) {
    Place(text_, position, error_);
    error_.detail = Detail(e.what());
    return false;
  }

 private:
  // value stays valid while its frame is open: the parent gets no further child until this one
  // closes, so its storage does not move. The index holds places rather than pointers because the
  // object's own entries do move as it grows.
  struct Frame {
    J* value;
    std::unordered_map<std::string, size_t> index;  // ordered objects only: key -> place
  };

  J* Add(J&& v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    J* top = frames_.back().value;
    if (top->is_array()) {
      auto& items = top->template get_ref<typename J::array_t&>();
      items.push_back(std::move(v));
      return &items.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }

  bool Open(typename J::value_t type) {
    // Checked before the container is added: with a limit of 2, "[[[" fails at the third bracket.
    if (frames_.size() >= maxDepth_) {
      error_.line = error_.column = 0;
      error_.detail = "nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    J* value = Add(J(type));
    frames_.push_back(Frame{value, {}});
    return true;
  }

  bool Close() {
    frames_.pop_back();
    return true;
  }

  J& root_;
  std::string_view text_;
  JsonError& error_;
  size_t maxDepth_;
  std::vector<Frame> frames_;
  // Set by key() and used by the very next value. A nested object may redirect it, but the outer
  // object sets it again with its next key.
  J* slot_ = nullptr;
};

template <class J>
bool Parse(std::string_view text, J& out, JsonError& error, int maxDepth) {
  error = JsonError{};
  J built;
  bool ok = false;
  try {
    TreeBuilder<J> builder(built, text, error, maxDepth);
    ok = J::sax_parse(text.data(), text.data() + text.size(), &builder);
    if (!ok && error.detail.empty()) error.detail = "not valid JSON";
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so its handler has to come first to give this message.
    error = JsonError{0, 0, "too large to read into memory"};
    ok = false;
  } catch (const std::exception& e) {
    error = JsonError{0, 0, Detail(e.what())};
    ok = false;
  }
  // out is written only here, so a half-built tree never reaches the caller.
  out = ok ? std::move(built) : J();
  return ok;
}

template <class J>
std::string Dump(const J& value, int indent) {
  try {
    return value.dump(indent, ' ', false, J::error_handler_t::replace);
  } catch (const std::exception& e) {
    return "\"(cannot be shown: " + Detail(e.what()) + ")\"";
  }
}

}  // namespace

std::string JsonError::Where() const {
  if (line == 0) return detail;
  return "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detail;
}

bool ParseJson(std::string_view text, nlohmann::json& out, JsonError& error, int maxDepth) {
  return Parse(text, out, error, maxDepth);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonError& error, int maxDepth) {
  return Parse(text, out, error, maxDepth);
}

std::string DumpJson(const nlohmann::json& value, int indent) { return Dump(value, indent); }

std::string DumpJson(const nlohmann::ordered_json& value, int indent) { return Dump(value, indent); }

size_t JsonDepth(const nlohmann::json& value) {
  size_t deepest = 0;
  // Each entry carries the number of containers around it. For [[1],2] the root has 0 and sets
  // deepest to 1, [1] has 1 and sets it to 2, and the numbers are skipped.
  std::vector<std::pair<const nlohmann::json*, size_t>> todo{{&value, 0}};
  while (!todo.empty()) {
    // Copied, not bound by reference, because pop_back destroys the entry.
    auto [v, depth] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const auto& child : *v) todo.emplace_back(&child, depth + 1);
  }
  return deepest;
}

}  // namespace engine
