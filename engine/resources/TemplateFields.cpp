/*
 * Reads typed values out of one settings object and records what goes wrong. Each Read fetches its
 * value through Raw, which notes the key, and checks kind and range before it writes the output;
 * CheckAllRead later compares the object's keys with those noted. Errors meet in the shared
 * TemplateBuildState, so a caller can keep reading after a failure and test the state once at the
 * end. Node references are queued there as well, because they are looked up in the finished tree.
 */
#include "engine/resources/TemplateFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Node.h"

namespace engine {

using nlohmann::json;

// Empty node and field parts are left out with their labels. usedBy is appended directly, so it
// has to bring its own leading space.
std::string TemplateError::ToString() const {
  std::string text = "Template \"" + file + "\"";
  if (!node.empty()) text += ": node \"" + node + "\"";
  if (!field.empty()) text += ": field \"" + field + "\"";
  text += ": " + problem + usedBy;
  return text;
}

void TemplateBuildState::Fail(std::string node, std::string field, std::string problem) {
  if (error) return;  // one line per template: the first problem
  error =
      std::make_unique<TemplateError>(TemplateError{file, std::move(node), std::move(field), std::move(problem), {}});
}

// Holds references to settings, node and state, so the reader must not outlive them.
TemplateFields::TemplateFields(const json& settings, Node& node, std::string nodePath, std::string fieldPrefix,
                               TemplateBuildState& state)
    : settings_(settings),
      node_(node),
      nodePath_(std::move(nodePath)),
      prefix_(std::move(fieldPrefix)),
      state_(state) {}

// With the prefix "components[1]" the key "color" becomes "components[1].color"; an empty prefix
// leaves the bare key.
std::string TemplateFields::FieldName(std::string_view key) const {
  return prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
}

// Does not mark the key as read: a key that is tested here but never read is still reported as
// unknown.
bool TemplateFields::Has(std::string_view key) const { return settings_.contains(key); }

// A key whose value is null counts as present, so the typed reads reject it as the wrong kind
// instead of keeping the default.
const json* TemplateFields::Raw(std::string_view key) {
  auto it = settings_.find(key);
  if (it == settings_.end()) return nullptr;
  read_.emplace_back(key);
  return &*it;
}

void TemplateFields::Error(std::string_view key, std::string problem) {
  state_.Fail(nodePath_, FieldName(key), std::move(problem));
}

namespace {

// Tests the range as a double before the cast, because converting a double beyond float's range is
// undefined. 1e39 is refused, for example.
bool Number(const json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > double{std::numeric_limits<float>::max()}) return false;
  out = static_cast<float>(d);
  return true;
}

// After a failure out may already hold the leading elements, so callers pass a scratch array and
// copy it only on success.
bool Numbers(const json& v, float* out, size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!Number(v[i], out[i])) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool HexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float parts[4] = {1, 1, 1, 1};
  // Takes two digits per step after the '#'. For "#FF8000" i is 0, 2 and 4, giving 255/255,
  // 128/255 and 0, while alpha keeps its 1. The nine-character form adds i = 6 for alpha.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int a = HexDigit(s[i + 1]), b = HexDigit(s[i + 2]);
    if (a < 0 || b < 0) return false;
    parts[i / 2] = static_cast<float>(a * 16 + b) / 255.0f;
  }
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace

void TemplateFields::Read(std::string_view key, float& out) {
  if (const json* v = Raw(key); v && !Number(*v, out)) Error(key, "expected a number");
}

void TemplateFields::Read(std::string_view key, int& out) {
  const json* v = Raw(key);
  if (!v) return;
  if (v->is_number_integer()) {
    // An unsigned value is compared as unsigned, so a huge one cannot turn negative and slip
    // through. 2147483647 passes and 2147483648 does not. 5.0 never gets here, as JSON numbers
    // with a fraction part are not integers to the parser.
    if (v->is_number_unsigned() ? v->get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                                : (v->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                   v->get<int64_t>() <= std::numeric_limits<int>::max())) {
      out = static_cast<int>(v->get<int64_t>());
      return;
    }
  }
  Error(key, "expected a whole number");
}

void TemplateFields::Read(std::string_view key, uint32_t& out) {
  const json* v = Raw(key);
  if (!v) return;
  // The signed test comes first because -1 read as unsigned would be a huge number. Unsigned
  // values from 2^63 up turn negative in it and are refused as well.
  if (v->is_number_integer() && v->get<int64_t>() >= 0 && v->get<uint64_t>() <= std::numeric_limits<uint32_t>::max()) {
    out = static_cast<uint32_t>(v->get<uint64_t>());
    return;
  }
  Error(key, "expected a whole number 0..4294967295");
}

void TemplateFields::Read(std::string_view key, bool& out) {
  const json* v = Raw(key);
  if (!v) return;
  if (v->is_boolean())
    out = v->get<bool>();
  else
    Error(key, "expected true or false");
}

void TemplateFields::Read(std::string_view key, std::string& out) {
  const json* v = Raw(key);
  if (!v) return;
  if (v->is_string())
    out = v->get<std::string>();
  else
    Error(key, "expected a text");
}

void TemplateFields::Read(std::string_view key, Vec2& out) {
  const json* v = Raw(key);
  float f[2];
  if (!v) return;
  if (Numbers(*v, f, 2))
    out = {f[0], f[1]};
  else
    Error(key, "expected [x, y]");
}

void TemplateFields::Read(std::string_view key, Vec3& out) {
  const json* v = Raw(key);
  float f[3];
  if (!v) return;
  if (Numbers(*v, f, 3))
    out = {f[0], f[1], f[2]};
  else
    Error(key, "expected [x, y, z]");
}

void TemplateFields::Read(std::string_view key, Rect& out) {
  const json* v = Raw(key);
  float f[4];
  if (!v) return;
  if (Numbers(*v, f, 4))
    out = {f[0], f[1], f[2], f[3]};
  else
    Error(key, "expected [x, y, width, height]");
}

void TemplateFields::Read(std::string_view key, Color& out) {
  const json* v = Raw(key);
  if (!v) return;
  // A failed HexColor leaves out untouched, and a string cannot pass the array test below, so it
  // ends in the shared error.
  if (v->is_string() && HexColor(v->get<std::string>(), out)) return;
  float f[4] = {1, 1, 1, 1};
  // With three elements f[3] keeps its 1, so [1, 0.5, 0] becomes opaque. Channels written as
  // 0..255 are refused, not scaled.
  if (v->is_array() && (v->size() == 3 || v->size() == 4) && Numbers(*v, f, v->size()) &&
      std::all_of(f, f + 4, [](float c) { return c >= 0 && c <= 1; })) {
    out = {f[0], f[1], f[2], f[3]};
    return;
  }
  Error(key, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
}

void TemplateFields::ReadNode(std::string_view key, Handle<Node>& out) {
  std::string path;
  const json* v = Raw(key);
  if (!v) return;
  if (!v->is_string()) {
    Error(key, "expected a child path text");
    return;
  }
  path = v->get<std::string>();
  Node* self = &node_;
  std::string field = FieldName(key), nodePath = nodePath_;
  TemplateBuildState* state = &state_;
  // This reader is gone when the step runs, so the step uses copies of the path and names and not
  // the members. The output, the node and the state are reached by reference or pointer and must
  // live until BuildTree has run the afterBuild steps.
  state_.afterBuild.push_back([=, &out] {
    Node* target = path.empty() ? self : self->FindPath(path);
    if (target)
      out = target->handle();
    else
      state->Fail(nodePath, field, "no node \"" + path + "\" below this node");
  });
}

void TemplateFields::ReadObject(std::string_view key, const std::function<void(TemplateFields&)>& fn) {
  const json* v = Raw(key);
  if (!v) return;
  if (!v->is_object()) {
    Error(key, "expected an object");
    return;
  }
  // The inner reader shares the node and state but keeps its own list of read keys. Nested keys
  // are thus checked here, while the outer reader counts the whole object as one read key.
  TemplateFields inner(*v, node_, nodePath_, FieldName(key), state_);
  fn(inner);
  inner.CheckAllRead();
}

void TemplateFields::CheckAllRead() {
  // After a failure the first error already stands, and unread keys may only be a result of it.
  if (state_.failed()) return;
  for (auto& [k, v] : settings_.items()) {
    if (k == "comment") continue;
    if (std::find(read_.begin(), read_.end(), k) == read_.end()) {
      Error(k, "unknown field");
      return;
    }
  }
}

}  // namespace engine
