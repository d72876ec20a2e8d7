// The new-card screen's luck meter and buy-again button, and the luck screen's three offers.
#include <gtest/gtest.h>

#include <set>

#include "ui/LuckUI.h"
#include "ui/MainUI.h"
#include "ui/MyBar.h"
#include "ui/RewardCardUI.h"
#include "ui/RewardUI.h"
#include "ui/ScreenFixture.h"

namespace uitest {
namespace {

// Follows a bought card from the main screen to the new-card screen and, when the luck meter
// passes 200, on to the luck screen. The profile's luck and gold change at the purchase, while the
// bar catches up through a 0.6 s animation, so the tests compare stored values with shown ones at
// chosen moments. Labels and tiles are reused between openings and must be refilled each time. The
// luck screen tests build on the same fixture but open that screen directly.
class CardScreensTest : public ScreenTest {
 protected:
  RewardUI& Reward() { return *G().rewardCardUI.get(); }
  LuckUI& Luck() { return *G().luckUI.get(); }
  // Buys a card from the main screen and waits for the new-card screen's opening to end.
  void Buy() {
    // Raises the gold to the current price only when it is short, so a test that set a larger
    // amount keeps it.
    Profile().gold = std::max(Profile().gold, Profile().GetBuyCardMoneny());
    Click("btnGetNewCard");
    Wait(RewardUI::kOpenSeconds);
  }
  float LuckFill() { return Reward().luckBar->imgBar->fillAmount; }
};

TEST_F(CardScreensTest, MeterRunsOverIntoTheLuckScreenWhenItsAnimationEnds) {
  Profile().SetLuck(198);  // every draw (2..4) reaches 200
  Buy();
  ASSERT_TRUE(Reward().change);
  int target = Reward().targrtValue;
  ASSERT_GE(target, 200);
  // The stored luck wraps at once while the screen keeps the full sum: a draw of 4 makes target
  // 202, stores 2 and later shows 202/200.
  EXPECT_EQ(Profile().luckValue, target - 200) << "the remainder stays in the meter";
  EXPECT_EQ(Reward().rewardCard->cardId, Reward().currentId);
  // The two waits total 0.65 s, one on each side of the 0.6 s at which the meter finishes.
  Wait(0.3f);
  EXPECT_FALSE(Shown(G().luckUI)) << "not before the bar has filled";
  Wait(0.35f);
  EXPECT_TRUE(Shown(G().luckUI));
  EXPECT_FALSE(Shown(G().rewardCardUI)) << "the new-card screen made way";
  EXPECT_EQ(Reward().luckBar->txtValue->text, std::to_string(target) + "/200");
}

// Closing the screen or buying again before the 0.6 s meter animation ends must not swallow the
// 200 points: the luck screen still opens, once.
TEST_F(CardScreensTest, AMeterThatRanOverOpensTheLuckScreenHoweverFastTheScreenCloses) {
  for (const char* button : {"RewardUI/btnClose", "RewardUI/btnAngain"}) {
    SCOPED_TRACE(button);
    Profile().SetLuck(198);
    Buy();
    ASSERT_TRUE(Reward().change);
    // Ample gold makes a second purchase affordable, so an unchanged balance and card counter
    // prove that none took place.
    int gold = Profile().gold = 1000000;
    int bought = Profile().getCardNum;
    Click(button);
    EXPECT_TRUE(Shown(G().luckUI));
    EXPECT_FALSE(Shown(G().rewardCardUI));
    EXPECT_EQ(Profile().gold, gold) << "the luck screen opens instead of a second purchase";
    EXPECT_EQ(Profile().getCardNum, bought);
    // Runs well past the moment the interrupted animation would have ended, which is when a second
    // opening could appear.
    Wait(1.0f);
    EXPECT_TRUE(Shown(G().luckUI)) << "and stays open, opened once";
    Click("LuckUI/btnClose");
    EXPECT_FALSE(Shown(G().luckUI));
  }
}

// What the opening frames show: the bought card, the meter where it stands, today's price.
TEST_F(CardScreensTest, TheNewCardScreenIsFilledBeforeItsFirstFrame) {
  Profile().SetLuck(120);
  Profile().gold = 1000000;
  G().mainUI->GetNewCard();  // no frame has run since the purchase
  ASSERT_TRUE(Shown(G().rewardCardUI));
  // The reference is kept across both purchases because the screen refills the same tile instead
  // of making a new one.
  RewardCardUI& tile = *Reward().rewardCard.get();
  EXPECT_EQ(tile.cardId, Reward().currentId);
  EXPECT_TRUE(tile.Star1->activeSelf()) << "a level-1 card shows one star";
  EXPECT_EQ(Reward().luckBar->txtValue->text, "120/200");
  EXPECT_EQ(Reward().txtNewCardCost->text, std::to_string(Profile().GetBuyCardMoneny()));

  // Lets the opening and the 0.6 s meter finish, so the second purchase starts from a settled luck
  // of 122 to 124.
  Wait(RewardUI::kOpenSeconds + 0.7f);
  const int luck = Profile().luckValue;
  ASSERT_GT(luck, 120);
  // The handler is called directly and no wait follows, so the checks read what it filled in by
  // itself.
  Reward().onbtnAngainClick();  // buy again: the screen opens anew for the next card
  EXPECT_EQ(tile.cardId, Reward().currentId);
  EXPECT_EQ(Reward().luckBar->txtValue->text, std::to_string(luck) + "/200") << "not the old meter";
  EXPECT_EQ(Reward().txtNewCardCost->text, std::to_string(Profile().GetBuyCardMoneny())) << "not the old price";
}

TEST_F(CardScreensTest, MeterBelowTheTopOnlyMoves) {
  Profile().SetLuck(150);
  Buy();
  int target = Reward().targrtValue;
  EXPECT_GE(target, 152);
  EXPECT_LE(target, 154);
  EXPECT_EQ(Profile().luckValue, target);
  EXPECT_FLOAT_EQ(Reward().startValue, 150) << "the bar starts from the old value";
  // The bar starts at 150/200, or 0.75, and has hardly moved yet. Halfway through it is above
  // that, and after 0.7 s it rests on the target.
  EXPECT_LT(LuckFill(), 151.0f / 200);
  Wait(0.3f);
  EXPECT_GT(LuckFill(), 150.0f / 200);
  Wait(0.4f);
  EXPECT_NEAR(LuckFill(), static_cast<float>(target) / 200, 1e-4);
  EXPECT_FALSE(Shown(G().luckUI));
  EXPECT_TRUE(Shown(G().rewardCardUI));
}

TEST_F(CardScreensTest, BuyAgainTestsCellsFirstThenGoldThenBuysAtTheTestedPrice) {
  Buy();
  // Both obstacles hold at once, a full board and no gold, so the message reveals which test comes
  // first.
  FillBoard();
  Profile().gold = 0;
  Click("btnAngain");
  EXPECT_EQ(Tips().back(), "No vacancies") << "even with the gold short";
  // Frees a single cell: gold becomes the one remaining obstacle, and the later purchase has just
  // this place to land.
  Place({{"gezi_18", "empty"}});
  Click("btnAngain");
  EXPECT_EQ(Tips().back(), "Gold inadequate");
  EXPECT_TRUE(Shown(G().rewardCardUI));

  int price = Profile().GetBuyCardMoneny();
  int counter = Profile().getCardNum;
  // Exactly the price, so a balance of 0 shows that the amount charged is the amount tested, not
  // the next, higher price.
  Profile().gold = price;
  Click("btnAngain");
  EXPECT_EQ(Profile().gold, 0);
  EXPECT_EQ(Profile().getCardNum, counter + 1);
  EXPECT_NE(CardOn("gezi_18"), "empty");
  EXPECT_TRUE(Shown(G().rewardCardUI)) << "open again for the new card";
  EXPECT_EQ(Reward().currentId, CardOn("gezi_18"));
  // The main screen's label still holds the price just paid, although the counter has already
  // moved on.
  EXPECT_EQ(G().mainUI->txtNewCardCost->text, std::to_string(price)) << "refreshed before the purchase";
}

TEST_F(CardScreensTest, CloseHidesAndRefreshesTheMainPrice) {
  Buy();
  // A text no price can equal, so the check below passes only if closing rewrites the label.
  G().mainUI->txtNewCardCost->text = "stale";
  Click("RewardUI/panel/btnClose");
  EXPECT_FALSE(Shown(G().rewardCardUI));
  EXPECT_EQ(G().mainUI->txtNewCardCost->text, std::to_string(Profile().GetBuyCardMoneny()));
}

class LuckScreenTest : public CardScreensTest {
 protected:
  // Tiles are numbered from 1 to 3; any number other than 1 or 2 gives the third.
  RewardCardUI* Tile(int i) { return (i == 1 ? Luck().card1 : i == 2 ? Luck().card2 : Luck().card3).get(); }
  float X(int i) { return Tile(i)->node()->localPosition().x; }
};

TEST_F(LuckScreenTest, BuyingTheMiddleFirstClosesRanksThenCentresThenCloses) {
  Profile().gameLevel = 3;  // three buyable cards
  G().ShowLuckUI();
  Frames(1);
  // Positions are read after a frame and before any purchase, as the later midpoints are worked
  // out from them.
  float x1 = X(1), x2 = X(2), x3 = X(3);
  std::set<std::string> offers{Tile(1)->cardId, Tile(2)->cardId, Tile(3)->cardId};
  EXPECT_EQ(offers.size(), 3u) << "three different cards when there are enough";

  Profile().gold = 100000;
  int counter = Profile().getCardNum;
  int luck = Profile().luckValue;
  Click(Tile(2)->btnGet.get());
  EXPECT_FALSE(Tile(2)->node()->activeSelf());
  EXPECT_EQ(Luck().leftNum, 2);
  Wait(0.55f);
  // Each outer tile moves halfway towards the gap: from -300, 0 and 300 they would come to -150
  // and 150, and the last one then to 0.
  EXPECT_NEAR(X(1), (x1 + x2) / 2, 0.01);
  EXPECT_NEAR(X(3), (x3 + x2) / 2, 0.01);
  EXPECT_TRUE(Tile(1)->btnGet->node()->activeSelf()) << "the buy button is back after the move";

  Click(Tile(1)->btnGet.get());
  Wait(0.55f);
  EXPECT_NEAR(X(3), (x1 + x2) / 4 + (x3 + x2) / 4, 0.01) << "the last one moves to the centre";

  Click(Tile(3)->btnGet.get());
  EXPECT_FALSE(Shown(G().luckUI));
  EXPECT_EQ(Profile().getCardNum, counter) << "luck purchases do not raise the price";
  EXPECT_EQ(Profile().luckValue, luck);
  int placed = 0;
  // Each comparison adds 1 for an occupied cell and 0 for an empty one.
  for (auto& key : OpenCells()) placed += CardOn(key) != "empty";
  EXPECT_EQ(placed, 4) << "the start card and three bought ones";
}

TEST_F(LuckScreenTest, TheLastTileEndsCentredWhateverTheOrder) {
  const std::pair<int, int> orders[] = {{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}};
  for (auto [first, second] : orders) {
    G().ShowLuckUI();
    Frames(1);
    // Taken afresh after each opening, so this also depends on the tiles returning to their places
    // when the screen is shown again.
    const float centre = (X(1) + X(3)) / 2;
    Profile().gold = 100000;
    // Clears the cards bought in earlier rounds, so no purchase here is refused for lack of space.
    FillBoard("empty");
    Click(Tile(first)->btnGet.get());
    Wait(0.55f);
    Click(Tile(second)->btnGet.get());
    Wait(0.55f);
    // The tile numbers add up to 6, so buying 1 and then 3 leaves 6 - 1 - 3 = 2.
    int last = 6 - first - second;
    EXPECT_NEAR(X(last), centre, 0.5f) << "bought " << first << " then " << second;
    Click("LuckUI/panel/btnClose");
  }
}

TEST_F(LuckScreenTest, RefusalsLeaveTheOfferStanding) {
  G().ShowLuckUI();
  Frames(1);
  Profile().gold = 0;
  Click(Tile(1)->btnGet.get());
  // The obstacles swap: the first click had space but no gold, this one has gold but no space. The
  // two tips must therefore come in this order.
  FillBoard();
  Profile().gold = 100000;
  Click(Tile(1)->btnGet.get());
  EXPECT_EQ(Tips(), (std::vector<std::string>{"No Enough Coin", "No Space"}));
  EXPECT_TRUE(Tile(1)->node()->activeSelf());
  EXPECT_FALSE(Tile(1)->isClick);
  EXPECT_EQ(Profile().gold, 100000);
  EXPECT_EQ(Luck().leftNum, 3);
}

TEST_F(LuckScreenTest, TwoBuyableCardsStillFillThreeTiles) {
  Profile().gameLevel = 2;  // "dao_1" and "dun_1"
  for (int round = 0; round < 5; ++round) {
    G().ShowLuckUI();
    std::set<std::string> offers{Tile(1)->cardId, Tile(2)->cardId, Tile(3)->cardId};
    // Three tiles drawn from two cards repeat at least one, so the set holds one or two ids, never
    // three.
    EXPECT_LE(offers.size(), 2u);
    for (const std::string& id : offers) EXPECT_TRUE(id == "dao_1" || id == "dun_1") << id;
    Click("LuckUI/panel/btnClose");
  }
}

}  // namespace
}  // namespace uitest
