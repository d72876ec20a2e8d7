/*
 * Loads materials from JSON files in a scratch data folder and checks the parsed fields, the
 * logged message for each kind of bad input, and the caching of loaded results. The asset root and
 * the material cache outlive the test, so both are set up at the start and put back at the end.
 */
#include <gtest/gtest.h>

#include "engine/ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/MaterialLoader.h"

namespace {

TEST(MaterialLoader, ReadsColourTextureAndLightingAndNamesTheFileOfEveryProblem) {
  ScratchFolder data;
  ScratchFolder::Write(data / "Material/stone.json",
                       R"({"color": "#E2DCCA", "mainTexture": "Texture/material/stone", "unlit": true})");
  ScratchFolder::Write(data / "Material/plain.json", "{}");
  ScratchFolder::Write(data / "Material/badColour.json", R"({"color": "light grey"})");
  ScratchFolder::Write(data / "Material/typo.json", R"({"colour": "#FFFFFF"})");
  ScratchFolder::Write(data / "Material/notJson.json", "{color: ");
  const auto previousRoot = engine::AssetPath::Root();
  engine::AssetPath::SetRoot(data.path());
  // Drops whatever earlier loads left behind, since a cached entry under the same path would hide
  // the files written here.
  engine::MaterialLoader::ClearCache();

  auto stone = engine::MaterialLoader::Load("Material/stone");
  ASSERT_TRUE(stone);
  EXPECT_EQ(stone->color, engine::Color::FromHex("#E2DCCA"));
  EXPECT_EQ(stone->mainTexture, "Texture/material/stone");
  EXPECT_TRUE(stone->unlit);
  auto plain = engine::MaterialLoader::Load("Material/plain");
  ASSERT_TRUE(plain);
  // An empty object is a valid material, and a missing colour means white.
  EXPECT_EQ(plain->color, engine::Color::White());

  struct Case {
    const char* path;
    const char* line;
  };
  for (const Case& c :
       {Case{"Material/badColour", "Material \"Material/badColour\": field \"color\": \"light grey\" is not a colour"},
        Case{"Material/typo", "Material \"Material/typo\": unknown field \"colour\""},
        Case{"Material/notJson", "Material \"Material/notJson\": expected a JSON object"},
        Case{"Material/missing", "Material \"Material/missing\": no such file under the data folder"}}) {
    // A new capture for each case, so a matching line must come from this load and not from an
    // earlier one.
    engine::LogCapture log;
    EXPECT_FALSE(engine::MaterialLoader::Load(c.path)) << c.path;
    EXPECT_TRUE(log.Contains(c.line)) << c.path;
  }
  // Loaded once: a changed file is not read again until the cache is cleared.
  ScratchFolder::Write(data / "Material/stone.json", R"({"color": "#000000"})");
  EXPECT_EQ(engine::MaterialLoader::Load("Material/stone")->color, engine::Color::FromHex("#E2DCCA"));
  engine::MaterialLoader::ClearCache();
  EXPECT_EQ(engine::MaterialLoader::Load("Material/stone")->color, engine::Color::Black());
  // Cleared once more so that materials from the scratch folder are not served after the old root
  // returns.
  engine::MaterialLoader::ClearCache();
  engine::AssetPath::SetRoot(previousRoot);
}

}  // namespace
