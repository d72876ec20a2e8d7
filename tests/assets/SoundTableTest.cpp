// The shipped sound table: a recipe for every sound the game plays, each audible and the right
// length, read without a single problem.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/AssetFixture.h"
#include "config/KeyNames.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"

namespace {

float Peak(const std::vector<float>& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

TEST(SoundTable, EverySoundTheGamePlaysHasAnAudibleRecipe) {
  engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
  engine::LogCapture log;
  std::shared_ptr<const engine::SoundBook> book = engine::SoundBook::Load("Sound/sounds");
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

  // The game's keys, the configuration's sound records and the bullets' impact sounds.
  std::map<std::string, bool> wanted;  // key -> loops
  for (const std::string& key : SoundKey::All) wanted[key] = false;
  for (const SoundVo& s : assettest::ShippedConfig().sound_data) wanted[s.id] = s.loop == 1;
  for (const BulletVo& b : assettest::ShippedConfig().bullet_data)
    if (b.sound != DEFINE::STRING_EMPTY) wanted.emplace(b.sound, false);
  const int rate = 22050;
  for (const auto& [key, loops] : wanted) {
    SCOPED_TRACE(key);
    const engine::SoundRecipe* recipe = book->Find(key);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->loops(), loops) << "the configuration's loop flag";
    std::vector<float> s = engine::SynthesizeSound(*recipe, rate);
    ASSERT_FALSE(s.empty());
    EXPECT_GT(Peak(s), 0.3f);
    EXPECT_LE(Peak(s), 1.0f);
    float seconds = static_cast<float>(s.size()) / rate;
    if (loops)
      EXPECT_GT(seconds, 8.0f) << "a loop long enough not to nag";
    else
      EXPECT_LT(seconds, 2.0f) << "effects are short";
  }
  EXPECT_NE(engine::SynthesizeSound(*book->Find("Fail"), rate), engine::SynthesizeSound(*book->Find("Success"), rate));
}

}  // namespace
