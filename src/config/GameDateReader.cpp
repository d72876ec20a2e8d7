/*
 * Turns JSON text into typed record lists and gathers the problems met on the way. Parse first
 * settles whether the text is a JSON object at all, then hands each list to ListReader, which
 * walks the field table of the record type and lets an Assign overload check and store each value.
 * Problems inside lists do not stop the pass: they are appended to the shared result with the list
 * key, record label and field name. Wrong types and missing lists go to errors, absent record keys
 * to missingFields.
 */
#include "config/GameDateReader.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "config/RecordFields.h"
#include "engine/json/JsonParse.h"

using nlohmann::json;

namespace {

// The wording completes sentences such as "expected an integer, found a string", so each text
// carries its own article where one is needed.
std::string Describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "true/false";
    case json::value_t::string:
      return "a string";
    // This goes by how the number is stored, not by its value: 3.0 is stored as a float and is
    // described this way too.
    case json::value_t::number_float:
      return "a number with a fraction";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "an unreadable value";
  }
}

// Each Assign either fills the field or says what was expected.
std::string Assign(const json& v, int& out) {
  // True for both signed and unsigned storage but not for floats, so 3.0 is refused for an int
  // field rather than rounded.
  if (!v.is_number_integer()) return "expected an integer, found " + Describe(v);
  // Unsigned values are compared as uint64_t, because one above the int64_t range would change its
  // value if read as signed. For example, 3000000000 exceeds 2147483647 and is reported, not
  // truncated.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max()))
      return "the integer " + std::to_string(u) + " does not fit a 32-bit int";
    out = static_cast<int>(u);
    return {};
  }
  auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    return "the integer " + std::to_string(i) + " does not fit a 32-bit int";
  out = static_cast<int>(i);
  return {};
}

// Any JSON number is accepted, so an integer 5 fills the field as 5.0.
std::string Assign(const json& v, double& out) {
  if (!v.is_number()) return "expected a number, found " + Describe(v);
  out = v.get<double>();
  return {};
}

std::string Assign(const json& v, std::string& out) {
  if (!v.is_string()) return "expected a string, found " + Describe(v);
  out = v.get<std::string>();
  return {};
}

// One bad element fails the whole field, and the message gives its zero-based position. Elements
// before it stay in out, but the returned problem makes ok() false.
std::string Assign(const json& v, std::vector<double>& out) {
  if (!v.is_array()) return "expected a list of numbers, found " + Describe(v);
  out.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return "expected a list of numbers, element " + std::to_string(i) + " is " + Describe(v[i]);
    out.push_back(v[i].get<double>());
  }
  return {};
}

std::string Assign(const json& v, std::vector<std::string>& out) {
  if (!v.is_array()) return "expected a list of strings, found " + Describe(v);
  out.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) return "expected a list of strings, element " + std::to_string(i) + " is " + Describe(v[i]);
    out.push_back(v[i].get<std::string>());
  }
  return {};
}

// Holds a reference, so the result must outlive the reader. All lists append to the same two issue
// collections, in reading order.
struct ListReader {
  GameDateReadResult& result;

  // Prefers the quoted id; a record whose id is absent or not a string is named by its zero-based
  // position, such as #4.
  std::string RecordLabel(const json& obj, size_t index) const {
    auto it = obj.find("id");
    if (it != obj.end() && it->is_string()) return "\"" + it->get<std::string>() + "\"";
    return "#" + std::to_string(index);
  }

  template <class R>
  void Read(const json& root, const char* key, std::vector<R>& out) {
    auto it = root.find(key);
    if (it == root.end()) {
      result.errors.push_back({IssueKind::Type, key, "", "", "missing list (every list key must be present)"});
      return;
    }
    if (!it->is_array()) {
      result.errors.push_back({IssueKind::Type, key, "", "", "expected a list of records, found " + Describe(*it)});
      return;
    }
    out.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      const json& obj = (*it)[i];
      if (!obj.is_object()) {
        result.errors.push_back(
            {IssueKind::Type, key, "#" + std::to_string(i), "", "expected a record (object), found " + Describe(obj)});
        // The bad element leaves no placeholder, so positions in out can differ from those in the
        // file.
        continue;
      }
      R record;
      std::string label = RecordLabel(obj, i);
      for (const Field<R>& f : FieldsOf<R>()) {
        auto value = obj.find(f.key);
        if (value == obj.end()) {
          // The member's type selects only the wording here. The field itself is not touched and
          // keeps the value the new record started with.
          bool numeric = std::holds_alternative<int R::*>(f.member) || std::holds_alternative<double R::*>(f.member);
          bool list = std::holds_alternative<std::vector<double> R::*>(f.member) ||
                      std::holds_alternative<std::vector<std::string> R::*>(f.member);
          const char* reads = numeric ? "missing, reads as 0"
                              : list  ? "missing, reads as an empty list"
                                      : "missing, reads as an empty text";
          result.missingFields.push_back({IssueKind::MissingField, key, label, f.key, reads});
          continue;
        }
        // The visit picks the Assign overload from the member's type at compile time, so a new
        // alternative in Member does not build until it has an overload.
        std::string problem = std::visit([&](auto member) { return Assign(*value, record.*member); }, f.member);
        // The loop goes on and the record is still stored, so one record can report several
        // fields.
        if (!problem.empty()) result.errors.push_back({IssueKind::Type, key, label, f.key, problem});
      }
      out.push_back(std::move(record));
    }
  }
};

}  // namespace

// Parse spells out the same keys itself, so adding or renaming a list means changing both places.
const char* const GameDateReader::kListKeys[15] = {"soldier_data", "bullet_data",       "card_data",   "skill_data",
                                                   "upgrade_data", "level_config_data", "sound_data",  "task_data",
                                                   "shop_data",    "reward_data",       "box_data",    "sigin_data",
                                                   "gacha_data",   "tutorial_data",     "attack_power"};

GameDateReadResult GameDateReader::Parse(std::string_view text) {
  GameDateReadResult result;
  json root;
  engine::JsonError error;
  // On either early return parsed stays false and data holds no records; formatError is the only
  // explanation.
  if (!engine::ParseJson(text, root, error)) {
    result.formatError = "not valid JSON " + error.Where();
    return result;
  }
  if (!root.is_object()) {
    result.formatError = "the top level is " + Describe(root) + ", not an object of lists";
    return result;
  }
  // Means only that the top level is usable. Lists may still add errors, which is why ok() also
  // checks them.
  result.parsed = true;
  ListReader reader{result};
  GameDate& d = result.data;
  reader.Read(root, "soldier_data", d.soldier_data);
  reader.Read(root, "bullet_data", d.bullet_data);
  reader.Read(root, "card_data", d.card_data);
  reader.Read(root, "skill_data", d.skill_data);
  reader.Read(root, "upgrade_data", d.upgrade_data);
  reader.Read(root, "level_config_data", d.level_config_data);
  reader.Read(root, "sound_data", d.sound_data);
  reader.Read(root, "task_data", d.task_data);
  reader.Read(root, "shop_data", d.shop_data);
  reader.Read(root, "reward_data", d.reward_data);
  reader.Read(root, "box_data", d.box_data);
  reader.Read(root, "sigin_data", d.sigin_data);
  reader.Read(root, "gacha_data", d.gacha_data);
  reader.Read(root, "tutorial_data", d.tutorial_data);
  reader.Read(root, "attack_power", d.attack_power);
  return result;
}
