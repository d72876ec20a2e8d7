// Coin flights: how an amount is split into coins, the landing shares, and reuse of a flight.
#include <gtest/gtest.h>

#include "core/MathUtils.h"
#include "ui/GoldFly.h"
#include "ui/GoldFlyItem.h"
#include "ui/MainUI.h"
#include "ui/ScreenFixture.h"

namespace uitest {
namespace {

// Checks how an amount of gold becomes a coin flight. The table test calls CoinCount directly,
// while the fixture tests start flights through the game and read the first entry of goldFlys,
// whose list holds the coins. A flight can be taken over once its finish flag is set, so the reuse
// test waits for that flag before it starts the second, smaller flight.
TEST(GoldFlyCoins, CountFollowsTheAmountThresholds) {
  struct Case {
    int money, coins;
  } cases[] = {{0, 1},    {99, 1},   {500, 1},   {999, 1},   {1000, 2},  {1999, 2},  {2000, 3}, {5000, 4},
               {7999, 4}, {8000, 5}, {10000, 6}, {15000, 7}, {19999, 7}, {20000, 8}, {25000, 8}};
  for (const Case& c : cases) EXPECT_EQ(GoldFly::CoinCount(c.money), c.coins) << c.money;
}

class GoldFlyTest : public ScreenTest {
 protected:
  GoldFly& Flight() { return *G().goldFlys.at(0); }
  int Launched() {
    int n = 0;
    for (auto& coin : Flight().list) n += coin->node()->activeSelf();
    return n;
  }
};

TEST_F(GoldFlyTest, CoinsLandOneShareEachAndTheCounterSettlesOnTheProfile) {
  int gold = Profile().gold;
  G().FlyGold(25000);
  ASSERT_EQ(Flight().list.size(), 8u);
  EXPECT_TRUE(G().isGoldFlying);
  for (auto& coin : Flight().list) EXPECT_EQ(coin->goldValue, 3125);
  // Eight coins have seven gaps of 0.2 s between them, 1.4 s; the other terms add 1.5 s, so the
  // wait is 2.9 s.
  Wait(0.2f * 7 + 0.2f + 0.5f + 0.2f + 0.5f + 0.1f);
  EXPECT_TRUE(Flight().finish);
  EXPECT_FALSE(G().isGoldFlying);
  EXPECT_EQ(Launched(), 0) << "landed coins hide";
  EXPECT_EQ(G().mainUI->txtGold->text, MathUtils::GetSimpleMoney(Profile().gold));
  EXPECT_EQ(Profile().gold, gold) << "the flight is the effect only";
}

TEST_F(GoldFlyTest, ASmallFlightReusesAFinishedOneAndLaunchesOnlyItsCoins) {
  G().FlyGold(25000);
  Wait(3.5f);
  ASSERT_TRUE(Flight().finish);
  G().FlyGold(1999);
  EXPECT_EQ(G().goldFlys.size(), 1u) << "reused";
  EXPECT_EQ(Flight().list.size(), 8u) << "keeps the coins of its largest flight";
  EXPECT_EQ(Launched(), 2);
  // Integer division: 1999 / 2 gives 999 for each coin, and the odd unit is in neither share.
  EXPECT_EQ(Flight().list[0]->goldValue, 999);
  EXPECT_EQ(Flight().list[1]->goldValue, 999);
  for (size_t i = 2; i < 8; ++i) EXPECT_TRUE(Flight().list[i]->finish);
  Wait(2.0f);
  EXPECT_TRUE(Flight().finish);
}

TEST_F(GoldFlyTest, OneCoinOfFiveHundred) {
  // The flight leaves the profile as it was, so only the displayed figure climbs by 500 from here.
  int shown = Profile().gold;
  G().FlyGold(500);
  EXPECT_EQ(Launched(), 1);
  EXPECT_EQ(Flight().list[0]->goldValue, 500);
  Wait(0.25f + 0.5f + 0.2f + 0.5f);
  EXPECT_EQ(G().flyShowValue, shown + 500);
}

}  // namespace
}  // namespace uitest
