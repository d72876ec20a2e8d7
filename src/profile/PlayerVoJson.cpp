/*
 * Turns the player record into JSON text and back, one field at a time under fixed names. Write
 * converts each map and list in turn; Read parses the text, then hands each field to FieldReader,
 * whose Dic and List use the small Read helpers. The helpers answer with nothing for a value they
 * refuse, and FieldReader turns that into an entry in the result's problems, whole or partial. The
 * record is filled as far as possible, so a caller should consult problems or HasField before
 * relying on a field.
 */
#include "profile/PlayerVoJson.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json/JsonParse.h"

using Json = nlohmann::ordered_json;

namespace {

// ---- writing

// The keys are unique already, so they are appended as they are: filing each through the JSON
// object would search all the keys before it, every time.
template <class V, class Convert>
Json DicToJson(const OrderedDic<V>& dic, Convert convert) {
  Json out = Json::object();
  using Entries = std::vector<std::pair<const std::string, Json>, Json::object_t::allocator_type>;
  // ordered_json keeps an object as a class derived from std::vector. Appending through that base
  // skips the duplicate search, which is right only because OrderedDic holds each key once.
  auto& entries = static_cast<Entries&>(out.get_ref<Json::object_t&>());
  // Growing step by step would copy the keys already held, since they are const and cannot be
  // moved.
  entries.reserve(dic.size());
  for (const auto& [key, value] : dic) entries.emplace_back(key, convert(value));
  return out;
}

Json ListToJson(const std::vector<std::string>& list) {
  Json out = Json::array();
  for (const std::string& s : list) out.push_back(s);
  return out;
}

Json HeroToJson(const HeroCardVo& hero) {
  Json out = Json::object();
  out["id"] = hero.id;
  out["level"] = hero.level;
  out["price"] = hero.price;
  return out;
}

// ---- reading: each reader gives the value or a reason it cannot

std::optional<int> ReadInt(const Json& v) {
  // Fractions are refused even when whole in value: 3 is read, 3.0 is not.
  if (!v.is_number_integer()) return std::nullopt;
  // Large values must be judged as unsigned: read as int64_t, 18446744073709551615 would become -1
  // and pass the range test below.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

std::optional<std::string> ReadString(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

std::optional<HeroCardVo> ReadHero(const Json& v) {
  if (!v.is_object()) return std::nullopt;
  // contains comes first because indexing a const object with an absent key is undefined.
  auto id = v.contains("id") ? ReadString(v["id"]) : std::nullopt;
  auto level = v.contains("level") ? ReadInt(v["level"]) : std::nullopt;
  auto price = v.contains("price") ? ReadInt(v["price"]) : std::nullopt;
  // A hero is read whole or not at all; one missing or mistyped member rejects it.
  if (!id || !level || !price) return std::nullopt;
  return HeroCardVo{*id, *level, *price};
}

// Reads an object of values, leaving out the entries that cannot be read (their keys go to bad).
// With a stand-in, a bad entry keeps its key and place with that value instead.
template <class V, class Reader>
std::optional<OrderedDic<V>> ReadDic(const Json& v, Reader read, std::vector<std::string>& bad,
                                     const std::optional<V>& standIn) {
  if (!v.is_object()) return std::nullopt;
  OrderedDic<V> out;
  for (const auto& [key, item] : v.items()) {
    if (std::optional<V> value = read(item)) {
      out.Set(key, std::move(*value));
    } else {
      bad.push_back(key);
      if (standIn) out.Set(key, *standIn);
    }
  }
  return out;
}

// Good items close up while bad records positions in the source: ["a", 7, "b"] gives a and b, with
// 1 in bad.
std::optional<std::vector<std::string>> ReadList(const Json& v, std::vector<size_t>& bad) {
  if (!v.is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i].is_string())
      out.push_back(v[i].get<std::string>());
    else
      bad.push_back(i);
  }
  return out;
}

// A damaged field may hold any number of bad entries; the log names the first few.
constexpr size_t kNamedBadEntries = 5;

// Reads one named field per call into its target and files what went wrong. It keeps references to
// the JSON root and the result, so both must outlive it.
class FieldReader {
 public:
  FieldReader(const Json& root, PlayerVoReadResult& result) : root_(root), result_(result) {}

  // A missing field or a value that is not an object leaves target as it was and files a
  // whole-field problem. Otherwise target is replaced, even when some entries were bad, and their
  // problems are marked partial.
  template <class V, class Reader>
  void Dic(const char* name, OrderedDic<V>& target, Reader read, const char* expected,
           const std::optional<V>& standIn = std::nullopt) {
    const Json* v = Field(name);
    if (!v) return;
    std::vector<std::string> bad;
    auto dic = ReadDic<V>(*v, read, bad, standIn);
    if (!dic) return Problem(name, std::string("not an object of ") + expected);
    target = std::move(*dic);
    // With 8 bad entries this names 5, and the step after it adds one problem for the other 3, six
    // in all.
    for (size_t i = 0; i < std::min(bad.size(), kNamedBadEntries); ++i)
      Problem(name, std::string("entry \"") + bad[i] + "\" is not " + expected, true);
    if (bad.size() > kNamedBadEntries)
      Problem(name, std::to_string(bad.size() - kNamedBadEntries) + " more entries are not " + expected, true);
  }

  void List(const char* name, std::vector<std::string>& target) {
    const Json* v = Field(name);
    if (!v) return;
    std::vector<size_t> bad;
    auto list = ReadList(*v, bad);
    if (!list) return Problem(name, "not a list of texts");
    target = std::move(*list);
    for (size_t i = 0; i < std::min(bad.size(), kNamedBadEntries); ++i)
      Problem(name, "item " + std::to_string(bad[i]) + " is not a text", true);
    if (bad.size() > kNamedBadEntries)
      Problem(name, std::to_string(bad.size() - kNamedBadEntries) + " more items are not texts", true);
  }

 private:
  const Json* Field(const char* name) {
    if (!root_.contains(name)) {
      Problem(name, "missing");
      return nullptr;
    }
    return &root_[name];
  }
  void Problem(const char* name, std::string reason, bool partial = false) {
    result_.problems.push_back({name, std::move(reason), partial});
  }

  const Json& root_;
  PlayerVoReadResult& result_;
};

}  // namespace

// Partial problems are passed over, since the rest of the field was read. A name without a problem
// counts as read, so ask only for names in FieldNames.
bool PlayerVoReadResult::HasField(std::string_view field) const {
  if (!parsed) return false;
  for (const PlayerVoFieldProblem& p : problems)
    if (p.field == field && !p.partial) return false;
  return true;
}

const std::vector<std::string>& PlayerVoJson::FieldNames() {
  // Kept in step by hand with Write and Read: a new field needs its name in all three.
  static const std::vector<std::string> names{"soldierCards",   "soldierKilled", "soldierKill", "soldierKillsoldier",
                                              "soldierCardBag", "heroCardBag",   "taskBag",     "taskFinish",
                                              "soldierAdd",     "taskList"};
  return names;
}

std::string PlayerVoJson::Write(const PlayerVo& r) {
  auto same = [](const auto& v) { return v; };
  Json out = Json::object();
  out["soldierCards"] = DicToJson(r.soldierCards, same);
  out["soldierKilled"] = DicToJson(r.soldierKilled, same);
  out["soldierKill"] = DicToJson(r.soldierKill, same);
  out["soldierKillsoldier"] = DicToJson(r.soldierKillsoldier, same);
  out["soldierCardBag"] = DicToJson(r.soldierCardBag, same);
  out["heroCardBag"] = DicToJson(r.heroCardBag, HeroToJson);
  out["taskBag"] = DicToJson(r.taskBag, same);
  out["taskFinish"] = ListToJson(r.taskFinish);
  out["soldierAdd"] = ListToJson(r.soldierAdd);
  out["taskList"] = ListToJson(r.taskList);
  // Ids come from our own configuration; should one ever hold broken UTF-8, write a replacement
  // character rather than refuse to save the player's progress.
  return engine::DumpJson(out);
}

PlayerVoReadResult PlayerVoJson::Read(std::string_view text) {
  PlayerVoReadResult result;
  Json root;
  engine::JsonError error;
  if (!engine::ParseJson(text, root, error)) {
    result.formatError = "not valid JSON: " + error.Where();
    return result;
  }
  if (!root.is_object()) {
    result.formatError = "not a JSON object";
    return result;
  }
  // Says only that the text is an object: {} counts as parsed too, with ten missing fields in
  // problems.
  result.parsed = true;
  PlayerVo& r = result.record;
  FieldReader read(root, result);
  // The board keeps every cell in its place: a cell that cannot be read is empty.
  read.Dic<std::string>("soldierCards", r.soldierCards, ReadString, "a text", std::string("empty"));
  read.Dic<int>("soldierKilled", r.soldierKilled, ReadInt, "a 32-bit whole number");
  read.Dic<int>("soldierKill", r.soldierKill, ReadInt, "a 32-bit whole number");
  read.Dic<int>("soldierKillsoldier", r.soldierKillsoldier, ReadInt, "a 32-bit whole number");
  read.Dic<std::string>("soldierCardBag", r.soldierCardBag, ReadString, "a text");
  read.Dic<HeroCardVo>("heroCardBag", r.heroCardBag, ReadHero, "a hero {id, level, price}");
  read.Dic<int>("taskBag", r.taskBag, ReadInt, "a 32-bit whole number");
  read.List("taskFinish", r.taskFinish);
  read.List("soldierAdd", r.soldierAdd);
  read.List("taskList", r.taskList);
  return result;
}
