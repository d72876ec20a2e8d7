/*
 * Pins what the core helpers and the DEFINE tables return: money text, clamps, random integers,
 * angles, day arithmetic, node lookups, screen switching and list operations. Date tests that
 * depend on the present moment run on the FixedClock fixture, which puts the shared engine clock
 * on a fixed instant and hands the system clock back in TearDown. The random seed, the
 * screen-shown hook and the sprite lookup are shared in the same way. A test that installs a hook
 * or a lookup therefore sets it back to null before it ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>

#include "config/DEFINE.h"
#include "core/ArrayHelper.h"
#include "core/DateUtils.h"
#include "core/GameLayers.h"
#include "core/GameUtils.h"
#include "core/MathUtils.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"

namespace {

// A device whose clock reads a fixed instant (by default at UTC+8).
class FixedClock : public ::testing::Test {
 protected:
  // The manual clock is set in local microseconds, so the offset is added here as well as passed
  // on. It is widened to 64 bits before the multiplication because 28800 * 1000000 does not fit in
  // 32. For 1700000000000 ms at UTC+8 the clock reads local second 1700028800.
  void Set(int64_t unixMillis, int32_t offsetSeconds = 8 * 3600) {
    engine::Clock::SetManualMicros(unixMillis * 1000 + int64_t{offsetSeconds} * 1000000, offsetSeconds);
  }
  // gtest runs this even when a fatal assertion ends the test early, so a fixed instant can't leak
  // into the next test.
  void TearDown() override { engine::Clock::UseSystem(); }
};

// "2023-11-16 00:00:00"
std::string Text(const engine::CivilTime& t) {
  char buf[32];
  // A date with a four-digit year takes 19 characters plus the terminator, well inside the buffer,
  // and snprintf would cut off anything longer.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

TEST(MathUtils, SimpleMoneyBoundaries) {
  // The units don't start alike: 1000 is still written out and "k" begins at 1001, while "m" and
  // "g" begin exactly at their round numbers. 999999 stays in thousands and 999.999 rounds up to
  // "1000.00k". Negative amounts show as "0", and the last case is the largest 32-bit int.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0"},
      {-5, "0"},
      {1, "1"},
      {1000, "1000"},
      {1001, "1.00k"},
      {1500, "1.50k"},
      {999999, "1000.00k"},
      {1000000, "1.00m"},
      {123456789, "123.46m"},
      {1000000000, "1.00g"},
      {2147483647, "2.15g"},
  };
  for (const auto& [money, text] : cases) EXPECT_EQ(MathUtils::GetSimpleMoney(money), text) << money;
}

TEST(MathUtils, ClampsTestTheUpperBoundFirst) {
  // The bounds are crossed here (lower 10, upper 3), which shows the order of the tests: 5 is
  // above 3, so 3 comes back. Testing the lower bound first would give 10.
  EXPECT_EQ(MathUtils::GetIntRangValue(5, 10, 3), 3);
  EXPECT_EQ(MathUtils::GetIntRangValue(-1, 0, 9), 0);
  EXPECT_EQ(MathUtils::GetIntRangValue(4, 0, 9), 4);
  EXPECT_DOUBLE_EQ(MathUtils::GetDoubleRangValue(5, 10, 3), 3);
}

TEST(MathUtils, RandomFloorIsUniformOverWholeBoundsAndReplaysFromASeed) {
  // A fixed seed makes the counts below the same on each run, so the tolerance can't fail by
  // chance.
  engine::Random::Seed(42);
  std::array<int, 3> counts{};
  std::vector<int> firstRun;
  for (int i = 0; i < 30000; ++i) {
    int v = MathUtils::GetRandomFloor(0, 3);
    // Fatal on purpose: a value outside 0..2 would index past the end of counts on the next line.
    ASSERT_TRUE(v >= 0 && v < 3) << v;
    ++counts[static_cast<size_t>(v)];
    if (i < 50) firstRun.push_back(v);
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);  // about 4 standard deviations
  // Seeding again must restart the sequence from its beginning, although 30000 numbers have been
  // drawn since the first seed.
  engine::Random::Seed(42);
  std::vector<int> replay;
  for (int i = 0; i < 50; ++i) replay.push_back(MathUtils::GetRandomFloor(0, 3));
  EXPECT_EQ(replay, firstRun);

  // Equal bounds leave a single possible draw, so these two lines show the rounding alone. It goes
  // down, not towards zero: -1.5 becomes -2, where a plain cast to int would give -1.
  EXPECT_EQ(MathUtils::GetRandomFloor(2.5f, 2.5f), 2);
  EXPECT_EQ(MathUtils::GetRandomFloor(-1.5f, -1.5f), -2);
  for (int i = 0; i < 2000; ++i) {
    // With whole bounds the upper one is excluded: 2 to 5 yields 2, 3 or 4.
    int v = MathUtils::GetRandomFloor(2, 5);
    ASSERT_TRUE(v >= 2 && v <= 4) << v;
  }
}

TEST(MathUtils, AngleToATarget) {
  engine::Scene scene;
  engine::Node* self = scene.CreateNode("self");
  engine::Node* target = scene.CreateNode("target");
  // Both nodes start at the origin and an unrotated node faces +z, so a target straight ahead is
  // at angle 0, and one equally far along x and z is at 45.
  target->SetPosition({0, 0, 5});
  EXPECT_NEAR(MathUtils::GetAngle(*self, *target), 0.0f, 1e-4f);
  target->SetPosition({5, 0, 5});
  EXPECT_NEAR(MathUtils::GetAngle(*self, *target), 45.0f, 1e-3f);
  target->SetPosition({0, 0, -5});
  EXPECT_NEAR(MathUtils::GetAngle(*self, *target), 180.0f, 1e-3f);
  // Half a turn about y makes the node face -z, where the target now stands. The angle drops from
  // 180 to 0, so it is measured from the node's own facing and not from a world axis.
  self->SetEulerAngles({0, 180, 0});
  EXPECT_NEAR(MathUtils::GetAngle(*self, *target), 0.0f, 1e-3f);
}

TEST(DateUtils, SimpleTime) {
  // Fractions are cut off, not rounded (59.9 stays at 59), and hours run on past a day: 360000 s
  // is 100 hours. 3725.5 splits into 3600 + 2 * 60 + 5.
  const std::vector<std::pair<float, std::string>> cases = {
      {0, "00:00:00"}, {59.9f, "00:00:59"}, {3725.5f, "01:02:05"}, {86399, "23:59:59"}, {360000, "100:00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(DateUtils::GetSimpleTime(seconds), text) << seconds;
}

TEST(DateUtils, SameDayMeansLessThanADayApart) {
  // The rule is a distance of under 86400 seconds in either direction, not a shared calendar date.
  // From 8:00 local, 86399 seconds later is 7:59:59 on the next date and still counts as the same
  // day.
  for (int64_t t : {int64_t{0}, int64_t{1700000000}, int64_t{1700006400} /* 8:00 local at UTC+8 */}) {
    EXPECT_TRUE(DateUtils::IsSameDay(t, t + 86399));
    EXPECT_TRUE(DateUtils::IsSameDay(t + 86399, t));
    EXPECT_FALSE(DateUtils::IsSameDay(t, t + 86400));
    EXPECT_FALSE(DateUtils::IsSameDay(t + 86400, t));
  }
  EXPECT_FALSE(DateUtils::IsSameDay(INT64_MIN, INT64_MAX)) << "no overflow on extreme stamps";
}

TEST_F(FixedClock, CurrentSecondIsLocalAndRoundsHalvesToEven) {
  const int64_t base = 1700000000LL * 1000;  // 2023-11-14 22:13:20 UTC
  Set(base + 499);
  // 1700000000 + 28800 = 1700028800: the result counts local seconds, and the .499 rounds down.
  EXPECT_EQ(DateUtils::GetCurrentSecond(), 1700000000 + 8 * 3600);
  Set(base + 500);  // ...00.5 rounds to the even 1700028800
  EXPECT_EQ(DateUtils::GetCurrentSecond(), 1700028800);
  Set(base + 1500);  // ...01.5 rounds to the even ...02
  EXPECT_EQ(DateUtils::GetCurrentSecond(), 1700028802);
  Set(base + 501);
  EXPECT_EQ(DateUtils::GetCurrentSecond(), 1700028801);
}

TEST_F(FixedClock, DayEndIsTheNextLocalMidnight) {
  Set(1700000000LL * 1000);  // 2023-11-15 06:13:20 at UTC+8
  int64_t end = DateUtils::GetDayEndTime();
  // Stamps are local seconds, so a local midnight is a whole multiple of 86400 without any offset.
  // Here 1700028800 lies in the day that starts at 1700006400, and the end is 1700092800.
  EXPECT_EQ(end % 86400, 0);
  EXPECT_EQ(Text(engine::Clock::ToCivil(end)), "2023-11-16 00:00:00");
  Set(1700000000LL * 1000, -5 * 3600);  // the same instant in New York: still the 14th
  EXPECT_EQ(Text(engine::Clock::ToCivil(DateUtils::GetDayEndTime())), "2023-11-15 00:00:00");
}

TEST_F(FixedClock, DateTimeInvertsTheCurrentSecondAtUtcPlusEight) {
  Set(1700000000LL * 1000);
  int64_t now = DateUtils::GetCurrentSecond();
  // The offset must enter exactly once over the round trip: 22:13:20 UTC plus 8 hours is 06:13:20
  // the next day. Adding it twice would show 14:13:20.
  EXPECT_EQ(Text(DateUtils::GetDateTime(now)), "2023-11-15 06:13:20");
}

TEST(GameUtils, EmptyIsOnlyTheMarker) {
  EXPECT_TRUE(GameUtils::IsEmpty("empty"));
  // The marker is the word itself, compared exactly: no text at all, another case or a trailing
  // space is not the marker.
  EXPECT_FALSE(GameUtils::IsEmpty(""));
  EXPECT_FALSE(GameUtils::IsEmpty("Empty"));
  EXPECT_FALSE(GameUtils::IsEmpty("empty "));
}

TEST(GameUtils, GuidTextIsFreshLowerCaseHex) {
  std::string a = GameUtils::GuidTo16String(), b = GameUtils::GuidTo16String();
  EXPECT_NE(a, b);
  for (const std::string& s : {a, b}) {
    EXPECT_FALSE(s.empty());
    // Only an upper limit is fixed, so callers can't count on exactly 16 characters.
    EXPECT_LE(s.size(), 16u);
    EXPECT_EQ(s.find_first_not_of("0123456789abcdef"), std::string::npos) << s;
  }
}

TEST(GameUtils, CheckChildLooksAtDirectChildrenBeforeGoingDeeper) {
  engine::Scene scene;
  engine::Node* root = scene.CreateNode("root");
  engine::Node* first = scene.CreateNode("first", root);
  engine::Node* deep = scene.CreateNode("attackPos", first);
  EXPECT_EQ(GameUtils::CheckChild(root, "attackPos"), deep);
  // Created after "first", so a plain depth-first walk would still meet the deeper node before
  // this one. Getting the direct child back proves that the whole level is searched first.
  engine::Node* direct = scene.CreateNode("attackPos", root);
  EXPECT_EQ(GameUtils::CheckChild(root, "attackPos"), direct);
  EXPECT_EQ(GameUtils::CheckChild(root, "missing"), nullptr);
  EXPECT_EQ(GameUtils::CheckChild(nullptr, "x"), nullptr);
}

TEST(GameUtils, ShowUiActivatesAndAlwaysStampsTheLastSeenTime) {
  engine::Scene scene;
  engine::Node* parent = scene.CreateNode("canvas");
  engine::Node* screen = scene.CreateNode("shop", parent);
  screen->SetActive(false);
  int stamps = 0;
  GameUtils::SetScreenShownHook([&] { ++stamps; });
  GameUtils::ShowUI(screen);
  EXPECT_TRUE(screen->ActiveInScene());
  GameUtils::ShowUI(screen);
  EXPECT_EQ(stamps, 2) << "an open screen still stamps";
  GameUtils::HideUI(screen);
  EXPECT_FALSE(screen->activeSelf());
  // The hook holds a reference to the local counter, so it must be gone before the test returns.
  // ShowUI has to work without a hook too.
  GameUtils::SetScreenShownHook(nullptr);
  GameUtils::ShowUI(screen);
  EXPECT_EQ(stamps, 2);
}

TEST(GameUtils, ChangeLayerSkipsInactiveBranches) {
  engine::Scene scene;
  engine::Node* obj = scene.CreateNode("unit");
  engine::Node* body = scene.CreateNode("body", obj);
  engine::Node* hidden = scene.CreateNode("hidden", obj);
  engine::Node* underHidden = scene.CreateNode("gem", hidden);
  hidden->SetActive(false);
  GameUtils::ChangeOBJLayer(obj, "ShowModel");
  EXPECT_EQ(obj->layer(), GameLayers::ShowModel);
  EXPECT_EQ(body->layer(), GameLayers::ShowModel);
  EXPECT_EQ(hidden->layer(), 0);
  // SetActive(false) was called only on the parent: the walk stops at an inactive node and never
  // reaches what hangs below it.
  EXPECT_EQ(underHidden->layer(), 0);
}

TEST(GameUtils, BoxGradePictures) {
  EXPECT_EQ(GameUtils::GetShopBoxQualityImg(0), "Texture/UI/gaoji");
  EXPECT_EQ(GameUtils::GetShopBoxQualityImg(1), "Texture/UI/shishi");
  EXPECT_EQ(GameUtils::GetShopBoxQualityImg(2), "Texture/UI/chuanqi");
  // A grade beyond the three known ones yields the marker that IsEmpty recognises, not a path.
  EXPECT_EQ(GameUtils::GetShopBoxQualityImg(3), "empty");
}

TEST(GameUtils, SpriteLookupAndButtonEvents) {
  // The lookup only answers whether a name exists. GetSprite then returns the name itself, or an
  // empty string when the answer is no.
  GameUtils::SetSpriteLookup([](const std::string& name) { return name == "Texture/UI/ok"; });
  EXPECT_EQ(GameUtils::GetSprite("Texture/UI/ok"), "Texture/UI/ok");
  EXPECT_EQ(GameUtils::GetSprite("Texture/UI/missing"), "");
  EXPECT_EQ(GameUtils::GetSprite("empty"), "");
  GameUtils::SetSpriteLookup(nullptr);

  engine::Scene scene;
  auto* button = scene.CreateNode("btn")->AddComponent<engine::Button>();
  int presses = 0;
  GameUtils::BtnAddEvent(button, ButtonEventType::Click, [&] { ++presses; });
  button->Press();
  EXPECT_EQ(presses, 1);
}

TEST(GameUtils, DicKeysKeepTheMapsOrder) {
  std::map<std::string, int> dic{{"b", 2}, {"a", 1}};
  EXPECT_EQ(GameUtils::GetDicKeys(dic), (std::vector<std::string>{"a", "b"}));
}

TEST(ArrayHelper, SortsFiltersMapsAndFindsTheEarliestMax) {
  // Two entries share the key 3, but the checks compare keys only, so the order of 'a' and 'd'
  // after sorting is left open.
  std::vector<std::pair<int, char>> v{{3, 'a'}, {1, 'b'}, {2, 'c'}, {3, 'd'}};
  auto key = [](const std::pair<int, char>& p) { return p.first; };
  ArrayHelper::OrderBy(v, key);
  EXPECT_EQ(ArrayHelper::Select(v, key), (std::vector<int>{1, 2, 3, 3}));
  ArrayHelper::OrderByDescending(v, key);
  EXPECT_EQ(ArrayHelper::Select(v, key), (std::vector<int>{3, 3, 2, 1}));
  std::vector<std::pair<int, char>> ties{{1, 'x'}, {5, 'y'}, {5, 'z'}};
  EXPECT_EQ(ArrayHelper::GetMax(ties, key).second, 'y');
  EXPECT_EQ(ArrayHelper::FindAll(ties, [](const auto& p) { return p.first == 5; }).size(), 2u);
}

TEST(DEFINE, TablesFitTogether) {
  // The list total and the set size must both be 49: a cell unlocked at two levels would count
  // twice in total but once in the set.
  std::set<std::string> cells;
  size_t total = 0;
  for (size_t i = 0; i < DEFINE::CARD_UNLOCK_LEVEL_ARR.size(); ++i)
    for (const std::string& c : DEFINE::CardUnlockCells(i)) {
      cells.insert(c);
      ++total;
    }
  EXPECT_EQ(total, 49u);
  EXPECT_EQ(cells.size(), 49u);
  // These hand sizes have a layout with one offset per card. The sizes on the next line have none
  // and must give an empty list.
  for (int n : {1, 2, 3, 5, 7, 9}) EXPECT_EQ(DEFINE::CardOffsets(n).size(), static_cast<size_t>(n));
  for (int n : {4, 6, 8, 10}) EXPECT_TRUE(DEFINE::CardOffsets(n).empty());
}
