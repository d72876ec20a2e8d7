/*
 * Checks the seeded random source and the ids drawn from it. Random keeps one shared state behind
 * static calls, so the tests set a seed first, and their draws then come out the same on every
 * run. Guid::New draws from that same state, which is why a seed also fixes the ids. The tests
 * look at replay, the ends of the ranges, evenness, and the text form of ids there and back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/platform/Guid.h"
#include "engine/platform/Random.h"

using namespace engine;

namespace {

// A mixed run touching every kind of draw, as a game would.
std::vector<double> MixedRun(uint64_t seed) {
  Random::Seed(seed);
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(Random::Int(0, 49));
    out.push_back(Random::Value());
    out.push_back(Random::Float(-3.0f, 7.5f));
    // Shifting by 11 leaves 53 bits, which a double holds exactly, so two runs can be compared
    // with == and no difference is rounded away.
    out.push_back(static_cast<double>(Random::NextU64() >> 11));
  }
  return out;
}

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx": lower-case hex, version 4, y one of 8, 9, a, b.
bool IsVersionFourText(const std::string& text) {
  const std::string shape = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  // Has to come first: the loop indexes text by the length of the shape.
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    char c = text[i];
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    // A position that is neither x nor y must match literally, which covers the dashes and the
    // version digit 4.
    bool ok = shape[i] == 'x' ? hex : shape[i] == 'y' ? (c == '8' || c == '9' || c == 'a' || c == 'b') : c == shape[i];
    if (!ok) return false;
  }
  return true;
}

}  // namespace

TEST(Random, ASeedReplaysTheRun) {
  auto first = MixedRun(1234);
  // After 200 draws this still gives the number passed to Seed, not the state the source has moved
  // on to.
  EXPECT_EQ(Random::CurrentSeed(), 1234u);
  auto again = MixedRun(1234);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, MixedRun(1235));
  Random::Seed(77);
  std::string a = Guid::New().ToString();
  Random::Seed(77);
  EXPECT_EQ(Guid::New().ToString(), a) << "ids come from the same source";
}

TEST(Random, IntStaysInItsHalfOpenRange) {
  Random::Seed(9);
  // The last two rows are an empty and a reversed range; both give the lower bound. In {-3, 0} the
  // largest draw is -1, since the upper bound is excluded.
  struct Case {
    int lo, hi, minSeen, maxSeen;
  } cases[] = {{0, 3, 0, 2}, {-3, 0, -3, -1}, {5, 6, 5, 5}, {5, 5, 5, 5}, {5, 2, 5, 5}};
  for (const auto& c : cases) {
    int mn = INT_MAX, mx = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Int(c.lo, c.hi);
      mn = std::min(mn, v);
      mx = std::max(mx, v);
    }
    EXPECT_EQ(mn, c.minSeen) << c.lo << ".." << c.hi;
    EXPECT_EQ(mx, c.maxSeen) << c.lo << ".." << c.hi;
  }
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 2^32 - 1, too large for an int, so computing it in plain int
    // arithmetic would overflow.
    int v = Random::Int(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX) << "the upper bound is excluded even for the widest range";
  }
}

TEST(Random, IntIsUniform) {
  Random::Seed(2024);
  const int kinds = 3, draws = 30000;
  int counts[kinds] = {};
  for (int i = 0; i < draws; ++i) ++counts[Random::Int(0, kinds)];
  // Chi-square with 2 degrees of freedom; 13.8 is the 0.1% critical value.
  double expected = double{draws} / kinds, chi = 0;
  // Each kind is expected 10000 times. Counts of 10100, 9950 and 9950 would give 1 + 0.25 + 0.25 =
  // 1.5, far below the limit.
  for (int c : counts) chi += (c - expected) * (c - expected) / expected;
  EXPECT_LT(chi, 13.8) << counts[0] << " " << counts[1] << " " << counts[2];
}

TEST(Random, FloatsStayBelowTheUpperBound) {
  Random::Seed(5);
  for (int i = 0; i < 10000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    float r = Random::Float(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LT(r, 4.0f);
  }
  // A range one float wide can only give its lower bound; rounding must not reach the top.
  float next = std::nextafter(1.0f, 2.0f);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::Float(1.0f, next), 1.0f);
  // Empty, reversed and endless ranges give the lower bound too, instead of infinity or NaN.
  EXPECT_EQ(Random::Float(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(Random::Float(3.0f, 1.0f), 3.0f);
  EXPECT_EQ(Random::Float(0.0f, INFINITY), 0.0f);
}

TEST(Guid, NewIdsAreVersionFourAndDistinct) {
  Random::Seed(11);
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    Guid g = Guid::New();
    std::string text = g.ToString();
    ASSERT_TRUE(IsVersionFourText(text)) << text;
    seen.insert(text);
    auto back = Guid::Parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, g);
  }
  EXPECT_EQ(seen.size(), 500u);
  // The last three have the right length of 36, so each must fail on its content: no dashes, a
  // "g", and a digit in place of the first dash.
  for (const char* bad : {"", "0123456789abcdef0123456789abcdef0123", "01234567-89ab-cdef-0123-456789abcdeg",
                          "01234567089ab-cdef-0123-456789abcdef"})
    EXPECT_FALSE(Guid::Parse(bad)) << bad;
  // Parse is looser than New: it takes upper case and a version digit other than 4.
  EXPECT_TRUE(Guid::Parse("01234567-89AB-CDEF-0123-456789ABCDEF"));
}
