/*
 * Turns a JSON table of sprite descriptions into layer stacks ready to paint. Load checks the
 * whole document and swaps it in only on success, keeping layers as JSON text. Resolve picks the
 * entry for a path, and Build parses that entry's layers again with variables filled in from the
 * path, the pattern's captures and the entry itself. A path that no entry fits gets the default
 * entry, so callers need no separate case for it. FromAssets shares one parsed table between
 * callers while the file's text stays the same.
 */
#include "engine/render/SpriteTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json/JsonParse.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"

namespace engine {
namespace {

using nlohmann::json;

// What a sprite looks like when nobody described it: a soft rounded tile in a colour taken
// from its name, with a short label, so a missing entry is obvious but never ugly.
const char* kBuiltInDefault = R"([
  {"shape": "roundrect", "box": [0, 0.04, 1, 0.96], "radius": 0.22, "fill": "#00000033", "softness": 0.04},
  {"shape": "roundrect", "box": [0, 0, 1, 0.94], "radius": 0.22, "fill": "$hashLight", "fill2": "$hash",
   "stroke": "$hashDark", "strokeWidth": 0.035},
  {"shape": "text", "box": [0.08, 0.1, 0.84, 0.74], "text": "{label}", "textSize": 0.42,
   "color": "#FFFFFF", "outline": "$hashDark"}
])";

// h is in degrees and not negative; s and v run from 0 to 1. Each 60 degree sector has one channel
// at c, one at x and one at zero: hue 120 with s and v at 1 gives hp 2, c 1 and x 0, which is pure
// green.
Color HsvToRgb(float h, float s, float v) {
  float c = v * s, hp = std::fmod(h, 360.0f) / 60.0f, x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  if (hp < 1)
    r = c, g = x;
  else if (hp < 2)
    r = x, g = c;
  else if (hp < 3)
    g = c, b = x;
  else if (hp < 4)
    g = x, b = c;
  else if (hp < 5)
    r = x, b = c;
  else
    r = c, b = x;
  // Added to all three channels, so the strongest one equals v.
  float m = v - c;
  return {r + m, g + m, b + m, 1};
}

// Generated colours become text so that they can be variables like those written in the table.
std::string ToHex(Color c) {
  auto byte = [](float f) { return static_cast<int>(std::lround(Clamp01(f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

std::string LastSegment(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Vars {
  std::map<std::string, std::string> values;

  // An unknown name expands to nothing. The depth limit ends variables that name each other in a
  // circle: lookups run at depths 0 to 4, and the next one returns empty.
  std::string Lookup(const std::string& name, int depth) const {
    auto it = values.find(name);
    if (it == values.end() || depth > 4) return {};
    return Expand(it->second, depth + 1);  // values may name other variables
  }
  // "$name" stands for a whole value; "{name}" is replaced inside a text.
  std::string Expand(const std::string& s, int depth = 0) const {
    // The whole rest of the string is the name, so "$a b" looks up "a b". A lone "$" is kept as
    // plain text.
    if (s.size() > 1 && s[0] == '$') return Lookup(s.substr(1), depth);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      // A brace that is never closed is copied as an ordinary character.
      size_t close = s[i] == '{' ? s.find('}', i) : std::string::npos;
      if (close != std::string::npos) {
        out += Lookup(s.substr(i + 1, close - i - 1), depth);
        i = close;
      } else {
        out += s[i];
      }
    }
    return out;
  }
  // A missing key or a value that is not a string gives the fallback, which FromHex also receives
  // for text it cannot use.
  Color ColorOf(const json& j, const char* key, Color fallback) const {
    if (!j.contains(key) || !j[key].is_string()) return fallback;
    std::string text = Expand(j[key].get<std::string>());
    return Color::FromHex(text.c_str(), fallback);
  }
};

float Number(const json& j, const char* key, float fallback) {
  return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}

// Corners alternate between the outer radius 0.5 and the inner one, starting at the top and going
// clockwise, with y pointing down. Five points give ten corners, 36 degrees apart; the first is at
// (0.5, 0.02).
std::vector<Vec2> StarPoints(int points, float inner) {
  std::vector<Vec2> out;
  points = std::clamp(points, 3, 24);
  for (int i = 0; i < points * 2; ++i) {
    float a = kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = (i % 2 == 0) ? 0.5f : 0.5f * inner;
    out.push_back({0.5f + r * std::sin(a), 0.52f - r * std::cos(a)});
  }
  return out;
}

// Layer shapes other than rect, ellipse and text are polygons; these are the named ones.
bool PresetPolygon(const std::string& shape, const json& j, std::vector<Vec2>& pts) {
  // Corner positions are fractions of the layer's box, with y growing downwards. For a star,
  // "points" is a count; for "polygon" it is the list of corners.
  if (shape == "star") {
    // Clamped as a float: a huge count must not overflow the conversion.
    pts = StarPoints(static_cast<int>(std::clamp(Number(j, "points", 5), 3.0f, 24.0f)), Number(j, "inner", 0.45f));
  } else if (shape == "diamond") {
    pts = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
  } else if (shape == "triangle") {
    pts = {{0.5f, 0}, {1, 1}, {0, 1}};
  } else if (shape == "shield") {
    pts = {{0.5f, 0}, {1, 0.12f}, {0.95f, 0.55f}, {0.5f, 1}, {0.05f, 0.55f}, {0, 0.12f}};
  } else if (shape == "hexagon") {
    pts = {{0.25f, 0}, {0.75f, 0}, {1, 0.5f}, {0.75f, 1}, {0.25f, 1}, {0, 0.5f}};
  } else if (shape == "arrow") {
    pts = {{0, 0.3f}, {0.55f, 0.3f}, {0.55f, 0}, {1, 0.5f}, {0.55f, 1}, {0.55f, 0.7f}, {0, 0.7f}};
  } else if (shape == "plus") {
    pts = {{0.35f, 0}, {0.65f, 0}, {0.65f, 0.35f}, {1, 0.35f}, {1, 0.65f}, {0.65f, 0.65f},
           {0.65f, 1}, {0.35f, 1}, {0.35f, 0.65f}, {0, 0.65f}, {0, 0.35f}, {0.35f, 0.35f}};
  } else if (shape == "polygon") {
    if (!j.contains("points") || !j["points"].is_array()) return false;
    for (auto& p : j["points"])
      if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
        pts.push_back({p[0].get<float>(), p[1].get<float>()});
    // Items that are not a pair of numbers were passed over above, so only the usable corners
    // count towards the three needed.
    return pts.size() >= 3;
  } else {
    return false;
  }
  return true;
}

// Checks one layer's shape so a typo in the table is reported when it loads, not when drawn.
bool ValidLayer(const json& layer, std::string& why) {
  // The comma operator sets the reason and then returns false; the loading code below reports
  // errors in the same way.
  if (!layer.is_object()) return why = "a layer is not an object", false;
  // value() throws when "shape" is present but not a string. While the table loads, ParseInto
  // catches that.
  std::string shape = layer.value("shape", std::string("rect"));
  // Filled only to learn whether the shape can be built, then thrown away; AddLayers builds it
  // again for drawing.
  std::vector<Vec2> pts;
  if (shape == "rect" || shape == "roundrect" || shape == "circle" || shape == "ellipse" || shape == "text")
    return true;
  if (PresetPolygon(shape, layer, pts)) return true;
  why = "unknown shape '" + shape + "'";
  return false;
}

// Each star takes as little as it can (patterns are short, so plain backtracking is fine).
bool MatchFrom(const std::string& pat, size_t p, const std::string& text, size_t t, std::vector<std::string>& caps) {
  // Plain characters up to the next star must match one by one.
  while (p < pat.size() && pat[p] != '*') {
    if (t >= text.size() || pat[p] != text[t]) return false;
    ++p, ++t;
  }
  if (p == pat.size()) return t == text.size();
  for (size_t len = 0; t + len <= text.size(); ++len) {
    caps.push_back(text.substr(t, len));
    if (MatchFrom(pat, p + 1, text, t + len, caps)) return true;
    // A failed try takes its capture back, so a failed match adds nothing to caps and a successful
    // one leaves one capture per star, in order.
    caps.pop_back();
  }
  return false;
}

}  // namespace

// A table that was never loaded, or failed to load, can still resolve paths: with no entries, each
// gets the built-in look.
SpriteTable::SpriteTable() {
  default_.layersJson = kBuiltInDefault;
  default_.path = "default";
}

// Results go only to the reference parameters, which may be half filled when it returns false, so
// callers should pass scratch objects as Load does.
bool SpriteTable::ParseInto(const std::string& jsonText, std::vector<Entry>& entries, Entry& fallback,
                            std::map<std::string, std::string>& templates, std::string& error) const {
  json doc;
  if (JsonError syntax; !ParseJson(jsonText, doc, syntax)) return error = "not valid JSON " + syntax.Where(), false;
  if (!doc.is_object()) return error = "not a JSON object", false;
  // A value of the wrong type ("shape": 5) is a type error of the library; it is the table's
  // fault, so it is reported as the table's error rather than taking the game down.
  try {
    return ReadDocument(doc, entries, fallback, templates, error);
  } catch (const json::exception& e) {
    std::string what = e.what();
    // The library starts its messages with a bracketed tag; only the readable part after it is
    // kept.
    if (size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
    return error = "a value of the wrong type: " + what, false;
  }
}

// Templates are read before the entries because readEntry rejects a "use" that names no known
// template. Type errors thrown in here are left to ParseInto.
bool SpriteTable::ReadDocument(const json& doc, std::vector<Entry>& entries, Entry& fallback,
                               std::map<std::string, std::string>& templates, std::string& error) const {
  if (doc.contains("templates")) {
    if (!doc.at("templates").is_object()) return error = "'templates' is not an object", false;
    for (auto& [name, layers] : doc.at("templates").items()) {
      if (!layers.is_array()) return error = "template '" + name + "' is not a list of layers", false;
      std::string why;
      for (auto& l : layers)
        if (!ValidLayer(l, why)) return error = "template '" + name + "': " + why, false;
      // Kept as text and parsed again in Build, after the shapes have been checked here.
      templates[name] = DumpJson(layers);
    }
  }
  auto readEntry = [&](const json& e, const std::string& where, Entry& out) {
    if (!e.is_object()) return error = where + " is not an object", false;
    out.path = e.value("path", std::string());
    out.match = e.value("match", std::string());
    out.use = e.value("use", std::string());
    if (!out.use.empty() && !templates.count(out.use))
      return error = where + ": unknown template '" + out.use + "'", false;
    if (e.contains("layers")) {
      if (!e.at("layers").is_array()) return error = where + ": 'layers' is not a list", false;
      std::string why;
      for (auto& l : e.at("layers"))
        if (!ValidLayer(l, why)) return error = where + ": " + why, false;
      out.layersJson = DumpJson(e.at("layers"));
    }
    // One of the two is required. When an entry has both, its own layers are still checked, but
    // Build draws the template.
    if (out.use.empty() && !e.contains("layers")) return error = where + ": needs 'use' or 'layers'", false;
    if (e.contains("vars")) {
      if (!e.at("vars").is_object()) return error = where + ": 'vars' is not an object", false;
      for (auto& [k, v] : e.at("vars").items()) {
        if (!v.is_string()) return error = where + ": variable '" + k + "' is not a text", false;
        out.vars[k] = v.get<std::string>();
      }
    }
    return true;
  };
  if (doc.contains("sprites")) {
    if (!doc.at("sprites").is_array()) return error = "'sprites' is not a list", false;
    size_t i = 0;
    for (auto& e : doc.at("sprites")) {
      Entry entry;
      // Numbered from 1 for the reader of the message, while entry.order counts from 0.
      std::string where = "sprite entry " + std::to_string(i + 1);
      // The object test comes first because value() throws on anything that is not an object.
      if (e.is_object() && (e.contains("path") || e.contains("match")))
        where += " (" + e.value("path", e.value("match", std::string())) + ")";
      if (!readEntry(e, where, entry)) return false;
      // Equal emptiness means both were given or neither was.
      if (entry.path.empty() == entry.match.empty())
        return error = where + ": give exactly one of 'path' and 'match'", false;
      entry.order = i++;
      entries.push_back(std::move(entry));
    }
  }
  if (doc.contains("default")) {
    Entry d;
    if (!readEntry(doc.at("default"), "the default entry", d)) return false;
    // Set after reading, so the default entry needs neither "path" nor "match", and whatever path
    // it gave is replaced.
    d.path = "default";
    fallback = std::move(d);
  }
  return true;
}

// All or nothing: parsing fills local objects, and the members change only after it succeeds. A
// failed reload keeps the table that was there.
bool SpriteTable::Load(const std::string& jsonText, std::string& error) {
  std::vector<Entry> entries;
  Entry fallback;
  // Stays in force when the document has no "default" of its own.
  fallback.layersJson = kBuiltInDefault;
  fallback.path = "default";
  std::map<std::string, std::string> templates;
  if (!ParseInto(jsonText, entries, fallback, templates, error)) return false;
  entries_ = std::move(entries);
  default_ = std::move(fallback);
  templates_ = std::move(templates);
  return true;
}

namespace {

constexpr const char* kTableFile = "sprites/sprites.json";

// The data folder's table as text; none (said in the log) when it has none or it cannot be read.
std::optional<std::string> ReadTableText() {
  auto path = AssetPath::Resolve(kTableFile);
  std::error_code ec;
  if (!path || !std::filesystem::exists(*path, ec)) {
    // A data folder without a table (a test's, a tool's) is fine: everything gets the default.
    Log::Info(std::string("sprites: no ") + kTableFile + " in the data folder, every sprite gets the default look");
    return std::nullopt;
  }
  auto text = AssetPath::ReadText(kTableFile);
  if (!text) Log::Error(std::string("sprites: cannot read ") + kTableFile);
  return text;
}

bool LoadLogged(SpriteTable& table, const std::string& text) {
  std::string error;
  if (table.Load(text, error)) return true;
  Log::Error(std::string("sprites: ") + kTableFile + ": " + error);
  return false;
}

}  // namespace

bool SpriteTable::LoadFromAssets() {
  auto text = ReadTableText();
  return text && LoadLogged(*this, *text);
}

std::shared_ptr<const SpriteTable> SpriteTable::FromAssets() {
  // The window's renderer, the headless one and the game's look-ups all read the same file:
  // parsed once while its text stays the same.
  static std::mutex lock;
  static std::string lastText;
  static std::shared_ptr<const SpriteTable> last;
  // The file is read on each call, and comparing its text is what reveals an edit; only the
  // parsing is saved. Reading happens before the lock, since it touches no shared state.
  auto text = ReadTableText();
  // Held through parsing as well, so two threads asking at once do not both parse the same text.
  std::lock_guard<std::mutex> hold(lock);
  if (text && last && *text == lastText) return last;
  auto table = std::make_shared<SpriteTable>();
  if (text) {
    // The result is ignored on purpose: a table that fails keeps the default look and is
    // remembered with its text, so the same error is not logged on each call.
    LoadLogged(*table, *text);
    lastText = *text;
    last = table;
  }
  // Without text the new default table is not remembered. Callers holding an older table keep it
  // alive through their shared pointer.
  return table;
}

// The path alone decides the hue, so a sprite keeps its colour from run to run. Build calls this
// with three saturation and value pairs to get matching shades. The multiplication wraps at 32
// bits, as the hash needs.
Color SpriteTable::HashColor(const std::string& path, float saturation, float value) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  float hue = static_cast<float>(h % 360u);
  return HsvToRgb(hue, saturation, value);
}

// "ui/btn_play_now.png" loses its folder, extension and prefix, then its underscores, and ends as
// "play now".
std::string SpriteTable::ShortLabel(const std::string& path) {
  std::string name = LastSegment(path);
  // A dot in first place is part of the name, so ".hidden" is not cut to nothing.
  if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  static const char* kPrefixes[] = {"btn_", "icon_", "img_", "txt_", "bg_", "ui_", "icon", "btn"};
  for (const char* p : kPrefixes) {
    std::string pre = p;
    // The name must be longer than the prefix, so "icon" alone stays a label. Only one prefix is
    // removed, and the forms with an underscore are tried before the bare ones.
    if (name.size() > pre.size() && name.compare(0, pre.size(), pre) == 0) {
      name = name.substr(pre.size());
      break;
    }
  }
  std::replace(name.begin(), name.end(), '_', ' ');
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.size() > 10) {
    // Cuts at the last space within reach, so "daily reward chest" becomes "daily". If that space
    // would leave two characters or fewer, or there is none, the name is cut at 10.
    size_t cut = name.rfind(' ', 10);
    name.resize(cut != std::string::npos && cut > 2 ? cut : 10);
  }
  return name;
}

bool SpriteTable::GlobMatch(const std::string& pattern, const std::string& text, std::vector<std::string>& captures) {
  captures.clear();
  return MatchFrom(pattern, 0, text, 0, captures);
}

SpriteStyle SpriteTable::Resolve(const std::string& path) const {
  const Entry* best = nullptr;
  std::vector<std::string> bestCaptures;
  size_t bestLiteral = 0;
  for (const Entry& e : entries_) {
    if (!e.path.empty()) {
      if (e.path == path) {
        best = &e;
        bestCaptures.clear();
        break;  // an exact entry always wins
      }
      continue;
    }
    std::vector<std::string> caps;
    if (!GlobMatch(e.match, path, caps)) continue;
    size_t literal =
        static_cast<size_t>(std::count_if(e.match.begin(), e.match.end(), [](char c) { return c != '*'; }));
    // Strictly greater, so of two equally specific patterns the earlier one is kept.
    if (!best || literal > bestLiteral) {
      best = &e;
      bestLiteral = literal;
      bestCaptures = caps;
    }
  }
  // No match means the default entry, with no captures.
  return Build(best ? *best : default_, path, bestCaptures);
}

namespace {
void AddLayers(const json& layers, const Vars& vars, SpriteStyle& style);
}

SpriteStyle SpriteTable::Build(const Entry& e, const std::string& path,
                               const std::vector<std::string>& captures) const {
  Vars vars;
  vars.values["path"] = path;
  vars.values["name"] = LastSegment(path);
  vars.values["label"] = ShortLabel(path);
  vars.values["hash"] = ToHex(HashColor(path, 0.55f, 0.86f));
  vars.values["hashLight"] = ToHex(HashColor(path, 0.35f, 0.98f));
  vars.values["hashDark"] = ToHex(HashColor(path, 0.7f, 0.45f));
  // Captures are numbered from 1, so the first star's text is "$1" or "{1}".
  for (size_t i = 0; i < captures.size(); ++i) vars.values[std::to_string(i + 1)] = captures[i];
  // Added last, so an entry may replace a built-in variable or a capture of the same name.
  for (auto& [k, v] : e.vars) vars.values[k] = v;

  SpriteStyle style;
  style.source = e.path.empty() ? e.match : e.path;
  // The lookup finds its template because Load checked each "use" against the templates stored
  // along with the entries.
  std::string layersText = !e.use.empty() ? templates_.at(e.use) : e.layersJson;
  json layers;
  // Text that does not parse gives a style with its source but no layers, which the sprite cache
  // treats as nothing to draw.
  if (JsonError syntax; !ParseJson(layersText, layers, syntax) || !layers.is_array()) return style;
  try {
    AddLayers(layers, vars, style);
  } catch (const json::exception&) {
    // The table was checked when it loaded; whatever still does not fit draws nothing more.
  }
  return style;
}

namespace {

// Appends the layers in list order, which is also their painting order, later ones on top. Layers
// already added stay if a later one throws.
void AddLayers(const json& layers, const Vars& vars, SpriteStyle& style) {
  for (auto& j : layers) {
    SpriteLayer l;
    std::string shape = j.value("shape", std::string("rect"));
    if (shape == "rect" || shape == "roundrect") {
      l.shape = SpriteLayer::Shape::Rect;
    } else if (shape == "circle" || shape == "ellipse") {
      l.shape = SpriteLayer::Shape::Ellipse;
    } else if (shape == "text") {
      l.shape = SpriteLayer::Shape::Text;
    } else {
      l.shape = SpriteLayer::Shape::Polygon;
      // A polygon that cannot be built drops this layer only, not the whole sprite.
      if (!PresetPolygon(shape, j, l.points)) continue;
    }
    // The box is taken only as a list of four; an item in it that is not a number keeps that
    // side's default.
    if (j.contains("box") && j["box"].is_array() && j["box"].size() == 4)
      for (int i = 0; i < 4; ++i)
        l.box[i] =
            j["box"][static_cast<size_t>(i)].is_number() ? j["box"][static_cast<size_t>(i)].get<float>() : l.box[i];
    l.radius = Number(j, "radius", shape == "roundrect" ? 0.25f : 0.0f);
    l.fill = vars.ColorOf(j, l.shape == SpriteLayer::Shape::Text ? "color" : "fill", Color::White());
    // Falls back to the fill just read, so this must follow it. Equal colours are how the painter
    // knows there is no gradient.
    l.fill2 = vars.ColorOf(j, "fill2", l.fill);
    l.stroke = vars.ColorOf(j, "stroke", Color::Clear());
    l.strokeWidth = Number(j, "strokeWidth", 0);
    l.softness = Number(j, "softness", 0);
    if (l.shape == SpriteLayer::Shape::Text) {
      l.text = vars.Expand(j.value("text", std::string()));
      l.textSize = Number(j, "textSize", 0.5f);
      l.textOutline = vars.ColorOf(j, "outline", Color::Clear());
      l.bold = j.value("bold", true);
      // Tested after expansion, since a text made only of unknown variables turns out empty.
      if (l.text.empty()) continue;
    }
    style.layers.push_back(std::move(l));
  }
}

}  // namespace

}  // namespace engine
