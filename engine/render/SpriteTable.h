#pragma once
// How sprites without an image file look: a table (assets/sprites/sprites.json) maps sprite
// paths, exactly or by '*' pattern, to a stack of simple layers (shapes, gradients, labels).
// Templates and variables keep entries short; a path nobody listed gets the table's default,
// tinted and labelled from its own name. Owned by the sprite cache.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct SpriteLayer {
  enum class Shape { Rect, Ellipse, Polygon, Text };
  Shape shape = Shape::Rect;
  float box[4] = {0, 0, 1, 1};  // x, y, width, height as fractions of the sprite, y down
  float radius = 0;             // rounded corners, fraction of the box's shorter side
  Color fill = Color::White();
  Color fill2 = Color::White();  // bottom of a vertical gradient (same as fill: none)
  Color stroke = Color::Clear();
  float strokeWidth = 0;     // inside the edge, fraction of the sprite's shorter side
  float softness = 0;        // edge blur for shadows and glows, fraction of the shorter side
  std::vector<Vec2> points;  // polygon corners in the box, 0..1, y down
  std::string text;          // text layers: the label after variable substitution
  float textSize = 0.5f;     // fraction of the box height
  Color textOutline = Color::Clear();
  bool bold = true;
};

struct SpriteStyle {
  std::vector<SpriteLayer> layers;  // bottom first; none: fully transparent
  std::string source;               // which entry produced it ("default" for the fallback)
};

class SpriteTable {
 public:
  SpriteTable();  // starts with a built-in default so an absent file still draws something
  // Replaces the table with a JSON text; false (table unchanged) with a message naming the entry.
  bool Load(const std::string& jsonText, std::string& error);
  // Loads "sprites/sprites.json" under the data folder; logs and keeps the built-in on failure.
  bool LoadFromAssets();
  // The data folder's table, shared: parsed again only when the file's text changed.
  static std::shared_ptr<const SpriteTable> FromAssets();

  SpriteStyle Resolve(const std::string& path) const;

  // Helpers shared with tests and the default look.
  static Color HashColor(const std::string& path, float saturation, float value);
  static std::string ShortLabel(const std::string& path);  // "Texture/UI/btn_start" -> "start"
  static bool GlobMatch(const std::string& pattern, const std::string& text, std::vector<std::string>& captures);

 private:
  struct Entry {
    std::string path;        // exact path, or
    std::string match;       // '*' pattern
    std::string use;         // template name
    std::string layersJson;  // inline layers (JSON array text), used when no template
    std::map<std::string, std::string> vars;
    size_t order = 0;
  };
  bool ParseInto(const std::string& jsonText, std::vector<Entry>& entries, Entry& fallback,
                 std::map<std::string, std::string>& templates, std::string& error) const;
  bool ReadDocument(const nlohmann::json& doc, std::vector<Entry>& entries, Entry& fallback,
                    std::map<std::string, std::string>& templates, std::string& error) const;
  SpriteStyle Build(const Entry& e, const std::string& path, const std::vector<std::string>& captures) const;

  std::vector<Entry> entries_;
  Entry default_;
  std::map<std::string, std::string> templates_;  // name -> layers JSON array text
};

}  // namespace engine
