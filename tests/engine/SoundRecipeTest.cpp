// Sound recipes: the table's checks with messages naming the field, and the synthesiser.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundRecipe.h"
#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"

using engine::SoundBook;
using engine::SoundRecipe;

namespace {

// One recipe of each kind, shared by the parsing and the synthesis tests. A changed number here
// also changes expectations below, such as the loop's length, which follows from bpm and bars.
constexpr const char* kTable = R"({"sounds": {
  "hit":  {"kind": "burst", "seconds": 0.2, "noise": {"smooth": 0.3, "gain": 1}, "tone": {"from": 800, "to": 300, "sweep": 5, "gain": 0.4}},
  "horn": {"kind": "tune", "notes": [[60, 1], [67, 2]], "beat": 0.1, "wave": "reed"},
  "camp": {"kind": "loop", "bpm": 120, "bars": 2, "roots": [48, 43], "chords": [[60, 64, 67], [55, 59, 62]], "melody": [72, 76]}
}})";

TEST(SoundRecipe, ATableOfTheThreeKindsIsReadWhole) {
  std::vector<std::string> problems;
  SoundBook book = SoundBook::Parse(kTable, "sounds.json", &problems);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_EQ(book.size(), 3u);
  EXPECT_EQ(book.Find("hit")->kind, SoundRecipe::Kind::Burst);
  EXPECT_FLOAT_EQ(book.Find("hit")->toneTo, 300);
  EXPECT_EQ(book.Find("horn")->notes, (std::vector<std::pair<int, float>>{{60, 1.0f}, {67, 2.0f}}));
  EXPECT_EQ(book.Find("horn")->wave, engine::SoundWave::Reed);
  EXPECT_TRUE(book.Find("camp")->loops());
  EXPECT_EQ(book.Find("camp")->chords.size(), 2u);
  EXPECT_EQ(book.Find("nothing"), nullptr);
}

TEST(SoundRecipe, AWrongRecipeIsLeftOutWithALineNamingItsField) {
  struct Case {
    const char* recipe;
    // A fragment that must appear somewhere in the problem line; the file and sound name in front
    // of it are checked separately as a prefix.
    const char* message;
  };
  const Case cases[] = {
      {R"({"kind": "whistle"})", "sound \"bad\": field \"kind\" must be \"burst\", \"tune\" or \"loop\""},
      {R"({"kind": "burst", "seconds": -1})", "sound \"bad\": field \"seconds\" must be a number from 0.01 to 10"},
      {R"({"kind": "burst", "tone": {"from": "high"}})", "field \"tone.from\" must be a number from 1 to 20000"},
      {R"({"kind": "tune"})", "field \"notes\" must be a list of at least 1"},
      {R"({"kind": "tune", "notes": [[60, 0]]})", "field \"notes[0]\" must be [midi note, beats above 0]"},
      {R"({"kind": "tune", "notes": [[200, 1]]})", "field \"notes[0]\" must be a midi note (0 to 127)"},
      {R"({"kind": "tune", "notes": [[60, 1]], "wave": "saw"})", "field \"wave\" must be one of"},
      {R"({"kind": "loop", "roots": [48, 45], "chords": [[60, 64, 67]], "melody": [72]})",
       "field \"chords\" must be a list of at least 2"},
      {R"({"kind": "loop", "roots": [48], "chords": [[60, 64]], "melody": [72]})",
       "field \"chords[0]\" must be three midi notes"},
      {R"({"kind": "loop", "bars": 2.5, "roots": [48], "chords": [[60, 64, 67]], "melody": [72]})",
       "field \"bars\" must be a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    std::vector<std::string> problems;
    // The faulty recipe sits next to a valid one, so each case also shows that one bad entry does
    // not cost the table its others. The two closing braces end "sounds" and the outer object.
    std::string text =
        std::string(R"({"sounds": {"good": {"kind": "tune", "notes": [[60, 1]]}, "bad": )") + c.recipe + "}}";
    SoundBook book = SoundBook::Parse(text, "sounds.json", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("sounds.json: sound \"bad\": ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
    EXPECT_EQ(book.Find("bad"), nullptr);
    EXPECT_NE(book.Find("good"), nullptr) << "the other sounds are kept";
  }
  // Here the table as a whole is unusable: no JSON at all, an array where an object belongs, and a
  // number for "sounds". Each gives an empty book and one problem that names the file but no
  // sound.
  for (const char* text : {"not json", "[]", R"({"sounds": 3})"}) {
    std::vector<std::string> problems;
    EXPECT_EQ(SoundBook::Parse(text, "sounds.json", &problems).size(), 0u);
    ASSERT_EQ(problems.size(), 1u) << text;
    EXPECT_EQ(problems[0].rfind("sounds.json: ", 0), 0u) << problems[0];
  }
}

TEST(SoundRecipe, AMissingTableIsOneErrorLineAndLeavesBlips) {
  engine::AssetPath::SetRoot(MB_TEST_DATA);
  engine::LogCapture log;
  // A missing table still yields a book that can be used, only with no recipes in it, so callers
  // get a lookup miss and not a null book.
  auto book = SoundBook::Load("Sound/none");
  EXPECT_EQ(book->size(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "sound: no sound table \"Sound/none\" in the data folder; every sound is a plain blip");
}

TEST(SoundRecipe, SynthesisIsRepeatableAndALoopJoinsItsStartWithoutAClick) {
  // The problem list is optional; null means that the caller does not want the messages.
  SoundBook book = SoundBook::Parse(kTable, "sounds.json", nullptr);
  const int rate = 22050;
  for (const char* key : {"hit", "horn", "camp"}) {
    SCOPED_TRACE(key);
    auto s = engine::SynthesizeSound(*book.Find(key), rate);
    ASSERT_FALSE(s.empty());
    // Exact equality, sample by sample: any noise in a recipe has to come out the same on every
    // call.
    EXPECT_EQ(s, engine::SynthesizeSound(*book.Find(key), rate));
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, book.Find(key)->peak, 1e-4) << "normalised to the recipe's peak";
  }
  auto loop = engine::SynthesizeSound(*book.Find("camp"), rate);
  // A beat at 120 bpm lasts 60 / 120 = 0.5 s, so 2 bars of 4 beats make 4 s, or 88200 samples at
  // this rate. The tolerance of 0.01 s allows about 220 samples of rounding.
  EXPECT_NEAR(static_cast<float>(loop.size()) / rate, 2 * 4 * 0.5f, 0.01f) << "two bars of four beats at 120 bpm";
  // The largest jump between neighbouring samples serves as the yardstick for the seam, because on
  // repeat the last sample is followed directly by the first. A fixed limit would depend on how
  // loud and how bright the recipe is.
  float biggestStep = 0;
  for (size_t i = 1; i < loop.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(loop[i] - loop[i - 1]));
  EXPECT_LE(std::fabs(loop.front() - loop.back()), biggestStep) << "the seam is no jumpier than the music itself";

  auto a = engine::SynthesizeBlip("bullet_fire", rate);
  auto b = engine::SynthesizeBlip("bullet_ice", rate);
  EXPECT_FALSE(a.empty());
  EXPECT_NE(a, b) << "each key its own pitch";
  // Half the rate is half a second of sound, 11025 samples here, so a blip stays short.
  EXPECT_LT(a.size(), static_cast<size_t>(rate / 2));
}

}  // namespace
