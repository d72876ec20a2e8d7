/*
 * Checks how a JSON table turns a sprite path into drawable layers. Load reads the text and
 * Resolve picks an entry, fills in its template's variables and returns the layers with the name
 * of the entry they came from. Pattern matching and label making are also tested alone. The shared
 * table depends on the asset root, which is global state, so tests that need a folder set it
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteTable.h"
#include "engine/resources/AssetPath.h"

using namespace engine;

namespace {

const char* kTable = R"({
  "templates": {
    "badge": [{"shape": "circle", "fill": "$main"}, {"shape": "text", "text": "{word}", "color": "#FFFFFF"}]
  },
  "sprites": [
    {"match": "UI/*", "use": "badge", "vars": {"main": "#FF0000", "word": "any"}},
    {"match": "UI/btn_*", "use": "badge", "vars": {"main": "#00FF00", "word": "btn {1}"}},
    {"path": "UI/btn_start", "use": "badge", "vars": {"main": "#0000FF", "word": "go"}},
    {"match": "UI/*/q*", "use": "badge", "vars": {"main": "$hash", "word": "{1}-{2}"}},
    {"path": "UI/clear", "layers": []}
  ],
  "default": {"layers": [{"shape": "star", "points": 6, "fill": "$hashLight"}, {"shape": "text", "text": "{label}"}]}
})";

}  // namespace

TEST(SpriteTable, ExactBeatsPatternsAndTheLongerPatternWins) {
  SpriteTable t;
  std::string error;
  ASSERT_TRUE(t.Load(kTable, error)) << error;
  struct Case {
    const char* path;
    const char* source;
    Color fill;
    const char* text;
  };
  const Case cases[] = {
      {"UI/btn_start", "UI/btn_start", Color::FromHex("#0000FF"), "go"},
      {"UI/btn_shop", "UI/btn_*", Color::FromHex("#00FF00"), "btn shop"},
      {"UI/panel", "UI/*", Color::FromHex("#FF0000"), "any"},
  };
  for (const Case& c : cases) {
    SpriteStyle s = t.Resolve(c.path);
    SCOPED_TRACE(c.path);
    EXPECT_EQ(s.source, c.source);
    ASSERT_EQ(s.layers.size(), 2u);
    EXPECT_EQ(s.layers[0].fill, c.fill);
    EXPECT_EQ(s.layers[1].text, c.text);
  }
  SpriteStyle two = t.Resolve("UI/hero/q3");
  EXPECT_EQ(two.layers[1].text, "hero-3") << "each star's capture";
  // The two numbers have to agree with those Resolve uses for "$hash".
  Color hash = SpriteTable::HashColor("UI/hero/q3", 0.55f, 0.86f);
  EXPECT_NEAR(two.layers[0].fill.r, hash.r, 0.01f) << "a built-in variable";
  EXPECT_NEAR(two.layers[0].fill.g, hash.g, 0.01f);
  EXPECT_NEAR(two.layers[0].fill.b, hash.b, 0.01f);
  // An entry with an empty layer list is an answer of its own and does not fall back to the
  // default.
  EXPECT_TRUE(t.Resolve("UI/clear").layers.empty());
}

TEST(SpriteTable, UnlistedPathsGetTheDefaultNamedAndTintedByThePath) {
  SpriteTable t;
  std::string error;
  ASSERT_TRUE(t.Load(kTable, error)) << error;
  SpriteStyle a = t.Resolve("Texture/head/icon_archer");
  SpriteStyle b = t.Resolve("Texture/head/icon_knight");
  EXPECT_EQ(a.source, "default");
  ASSERT_EQ(a.layers.size(), 2u);
  EXPECT_EQ(a.layers[0].shape, SpriteLayer::Shape::Polygon);
  // Each of the six points gives an outer and an inner corner.
  EXPECT_EQ(a.layers[0].points.size(), 12u) << "a six-pointed star";
  EXPECT_EQ(a.layers[1].text, "archer");
  EXPECT_FALSE(a.layers[0].fill == b.layers[0].fill) << "different names, different colours";
  // Resolving the same path again must give the same colour, or a sprite would change between
  // lookups.
  EXPECT_EQ(a.layers[0].fill, t.Resolve("Texture/head/icon_archer").layers[0].fill) << "and stable";
}

TEST(SpriteTable, BadTablesAreRefusedWithTheEntryNamed) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Entries are counted from 1 in the messages. 'path' and 'match' are refused both when neither
  // is given and when both are. In template 't' the first layer is fine, so a fault in a later
  // layer must be found too.
  const Case cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"sprites": [{"path": "UI/a", "use": "nope"}]})", "sprite entry 1 (UI/a): unknown template 'nope'"},
      {R"({"sprites": [{"path": "UI/a", "layers": [{"shape": "blob"}]}]})",
       "sprite entry 1 (UI/a): unknown shape 'blob'"},
      {R"({"sprites": [{"layers": []}]})", "sprite entry 1: give exactly one of 'path' and 'match'"},
      {R"({"sprites": [{"path": "UI/a", "match": "UI/*", "layers": []}]})", "give exactly one of 'path' and 'match'"},
      {R"({"sprites": [{"path": "UI/a"}]})", "sprite entry 1 (UI/a): needs 'use' or 'layers'"},
      {R"({"templates": {"t": [{"shape": "text"}, {"shape": "wobble"}]}})", "template 't': unknown shape 'wobble'"},
      {R"({"sprites": [{"path": "UI/a", "layers": [], "vars": {"x": 3}}]})", "variable 'x' is not a text"},
  };
  for (const Case& c : cases) {
    SpriteTable t;
    std::string error;
    EXPECT_FALSE(t.Load(c.json, error)) << c.json;
    // Looks for a part of the message, so more text around it is allowed.
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    // Several of these tables do list UI/a, so "default" shows that nothing was kept from the
    // refused text. It also shows that a table never loaded can still resolve.
    EXPECT_EQ(t.Resolve("UI/a").source, "default") << "a refused table changes nothing";
  }
}

TEST(SpriteTable, ShippedTableLoadsAndCoversTheGamesSprites) {
  AssetPath::SetRoot(MB_SOURCE_ASSETS);
  // Has to exist before the load, so that a complaint about the shipped table is caught.
  LogCapture log;
  SpriteTable t;
  ASSERT_TRUE(t.LoadFromAssets());
  EXPECT_TRUE(log.lines().empty());
  // Each of these needs an entry of its own; one that falls through to the default fails.
  for (const char* path :
       {"Texture/UI/txt_jinbi", "Texture/UI/txt_zuanshi", "Texture/UI/gaoji", "Texture/UI/shishi", "Texture/UI/chuanqi",
        "Texture/UI/iconBoxClose", "Texture/UI/iconBoxOpen", "Texture/UI/hero_hp_b", "Texture/UI/hero_hp_r",
        "Texture/UI/icon_hp_boss", "Texture/material/quality2", "Texture/material/quality9", "engine/particle"}) {
    SpriteStyle s = t.Resolve(path);
    EXPECT_NE(s.source, "default") << path;
    EXPECT_FALSE(s.layers.empty()) << path;
  }
  EXPECT_TRUE(t.Resolve("Texture/UI/touming").layers.empty()) << "the transparent sprite";
  EXPECT_EQ(t.Resolve("Texture/UI/txt_jinbi").layers.back().text, "Gold");
}

TEST(SpriteTable, GlobAndLabelHelpers) {
  struct Glob {
    const char* pattern;
    const char* text;
    bool match;
    std::vector<std::string> captures;
  };
  // A star may catch nothing, and a pattern must cover the whole text, so "abc" refuses "abcd". In
  // "abcbc" the first c is not the end, so the star has to stretch on to "bcb".
  const Glob globs[] = {
      {"a*", "abc", true, {"bc"}},     {"*", "", true, {""}},    {"a*c*e", "abcde", true, {"b", "d"}},
      {"a*c", "abcbc", true, {"bcb"}}, {"a*b", "ac", false, {}}, {"abc", "abcd", false, {}},
  };
  for (const Glob& g : globs) {
    std::vector<std::string> caps;
    EXPECT_EQ(SpriteTable::GlobMatch(g.pattern, g.text, caps), g.match) << g.pattern << " ~ " << g.text;
    // Captures are compared after a match and not promised after a failure.
    if (g.match) {
      EXPECT_EQ(caps, g.captures) << g.pattern;
    }
  }
  // The folder, the extension and a leading "btn_" or "icon_" go, and underscores become spaces.
  // "very" stays, so not every first word is dropped, and the long name is cut after two words.
  EXPECT_EQ(SpriteTable::ShortLabel("Texture/UI/btn_start"), "start");
  EXPECT_EQ(SpriteTable::ShortLabel("Texture/head/icon_hp_boss.png"), "hp boss");
  EXPECT_EQ(SpriteTable::ShortLabel("plainname"), "plainname");
  EXPECT_EQ(SpriteTable::ShortLabel("a/very_long_sprite_name"), "very long");
}

TEST(SpriteTable, TheDataFoldersTableIsSharedUntilItsTextChanges) {
  ScratchFolder data;
  // The root is global, so it is put back at the end for the tests that follow.
  AssetPath::SetRoot(data.path().string());
  const auto table = [](const char* colour) {
    return std::string(R"({"sprites": [{"path": "UI/a", "layers": [{"shape": "rect", "fill": ")") + colour +
           R"("}]}]})";
  };
  ScratchFolder::Write(data / "sprites/sprites.json", table("#FF0000"));
  auto first = SpriteTable::FromAssets();
  EXPECT_EQ(SpriteTable::FromAssets(), first) << "read once for every renderer";
  EXPECT_EQ(first->Resolve("UI/a").source, "UI/a");
  // Both texts have the same length and are written moments apart, so the file's size or a coarse
  // time stamp would not show the edit.
  ScratchFolder::Write(data / "sprites/sprites.json", table("#00FF00"));
  auto second = SpriteTable::FromAssets();
  EXPECT_NE(second, first) << "an edited table is read again";
  EXPECT_EQ(first->Resolve("UI/a").layers.at(0).fill.g, 0.0f) << "the first one's users keep what they had";
  EXPECT_EQ(second->Resolve("UI/a").layers.at(0).fill.g, 1.0f);
  // Even after a good load, a missing file must lead back to the default and not to the last table
  // read.
  std::filesystem::remove(data / "sprites/sprites.json");
  EXPECT_EQ(SpriteTable::FromAssets()->Resolve("UI/a").source, "default") << "no table: the built-in look";
  AssetPath::SetRoot(MB_SOURCE_ASSETS);
}
