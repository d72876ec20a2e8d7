/*
 * Drives a running game through the card rules of the board and checks gold, cells, tips, logs and
 * screens afterwards. The fixture puts the game in the shop state so that idle income cannot
 * disturb the gold sums. Tests then act through the same calls the interface uses, or through the
 * game object directly, and read the result back from the profile and the cells. A new player's
 * board already holds dao_1 on gezi_3, and several tests build on that card without placing it.
 */
#include <gtest/gtest.h>

#include "board/ComposeUI.h"
#include "engine/log/Log.h"
#include "game/GameFixture.h"
#include "ui/MainUI.h"
#include "ui/ParticlesCon.h"
#include "ui/PerfabManager.h"
#include "ui/RewardUI.h"

namespace gametest {
namespace {

class CardRulesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // No idle income while the rules are counted.
    G().SetState(Game::GAME_STATE_SHOP);
    Frames(1);
  }
  void Buy() { G().mainUI->GetNewCard(); }
  // Fills eight cells. With gezi_3, which already holds dao_1, these are the nine cells open at
  // the start, so no free cell is left.
  void FillBoard() {
    Place({{"gezi_2", "dun_1"},
           {"gezi_4", "dun_1"},
           {"gezi_9", "dun_1"},
           {"gezi_10", "dun_1"},
           {"gezi_11", "dun_1"},
           {"gezi_16", "dun_1"},
           {"gezi_17", "dun_1"},
           {"gezi_18", "dun_1"}});
  }
  // Clears the balance first because AddGold adds to it; the balance then ends at exactly the
  // given amount.
  void SetGold(int gold) {
    Profile().gold = 0;
    Profile().AddGold(gold);
  }
  bool ComposeShown() { return G().composeUI->node()->ActiveInScene(); }
  // Looks the effect up with find, so that asking does not create an entry. A missing key counts
  // as 0 playing effects.
  size_t LevelUpEffectsPlaying() {
    auto& active = PerfabManager::Instance()->activeParticles;
    auto it = active.find("tx_card_levelUp");
    return it == active.end() ? 0 : it->second.size();
  }
};

TEST_F(CardRulesTest, PricesRiseWithEveryPurchaseAndTheTestedPriceIsWhatIsTaken) {
  // The price grows by 420 with each card taken: 420, 840, then 1260, which is 2520 in total and
  // leaves 0 after the third purchase. getCardNum starts at 1, so it reads 4 afterwards and the
  // next price is 4 * 420 = 1680.
  SetGold(420 + 840 + 1260);
  Buy();
  EXPECT_EQ(Profile().gold, 840 + 1260);
  EXPECT_EQ(CardOn("gezi_2"), "dao_1") << "the first free open cell in board order";
  EXPECT_TRUE(G().rewardCardUI->node()->ActiveInScene()) << "the new-card screen shows the card";
  Buy();
  EXPECT_EQ(Profile().gold, 1260);
  EXPECT_EQ(CardOn("gezi_4"), "dao_1");
  Buy();
  EXPECT_EQ(Profile().gold, 0) << "exactly the price in gold is enough";
  EXPECT_EQ(CardOn("gezi_9"), "dao_1");
  EXPECT_EQ(Profile().getCardNum, 4);
  EXPECT_EQ(Profile().GetBuyCardMoneny(), 1680);
  EXPECT_TRUE(Tips().empty());
  // One coin short of 1680 must be refused with a tip and change neither the gold nor the board.
  SetGold(1679);
  Buy();
  EXPECT_EQ(Tips(), std::vector<std::string>{"金币不足"});
  EXPECT_EQ(Profile().gold, 1679);
  EXPECT_EQ(CardOn("gezi_10"), "empty");
}

TEST_F(CardRulesTest, GoldIsTestedBeforeFreeCellsAndAFullBoardOnlyLogsWhenBuyingDirectly) {
  FillBoard();
  // 100 is below the first price of 420 while the board is also full. The tip is about gold, which
  // shows the order of the two tests; with 5000 the lack of a free cell is what remains.
  SetGold(100);
  Buy();
  SetGold(5000);
  Buy();
  EXPECT_EQ(Tips(), (std::vector<std::string>{"金币不足", "空位不足"}));
  EXPECT_EQ(Profile().gold, 5000);
  // Opened after both purchases, so the text found here comes from the direct call, which reports
  // a full board in the log and adds no third tip.
  engine::LogCapture log;
  G().GetRandomKeyRandomCard();
  EXPECT_TRUE(log.Contains("GetNewCard  ------Full"));
  EXPECT_EQ(Profile().getCardNum, 1);
}

TEST_F(CardRulesTest, APurchaseWithNoCardToBuyChargesNothing) {
  G().AddLevel(0);  // the console's "level 0": no soldier card unlocks below level 1
  ASSERT_TRUE(Profile().CanBuySoldierCardList().empty());
  SetGold(5000);
  // A copy, so the comparison below sees any change a refused purchase makes to the saved board.
  const PlayerVo board = Profile().playerVo;
  // The plus turns each lambda into a plain function pointer; a braced list in a range for needs
  // elements of one type, and two lambdas have two. Both ways of buying must refuse alike.
  for (auto buy : {+[](Game& g) { g.mainUI->GetNewCard(); }, +[](Game& g) { g.rewardCardUI->onbtnAngainClick(); }}) {
    engine::LogCapture log;
    buy(G());
    EXPECT_TRUE(log.Contains("GetNewCard: no soldier card can be bought at level 0"));
    EXPECT_EQ(Profile().gold, 5000) << "no card, no charge";
    EXPECT_EQ(Profile().getCardNum, 1);
    EXPECT_EQ(Profile().playerVo, board);
    EXPECT_FALSE(G().rewardCardUI->node()->ActiveInScene());
  }
}

TEST_F(CardRulesTest, MergingTwoEqualCardsMakesTheNextCardOnTheTargetCell) {
  // gezi_3 already holds dao_1, so one placed card completes the pair.
  Place({{"gezi_2", "dao_1"}});
  G().OnCardHeCheng("gezi_2", "gezi_3");
  EXPECT_EQ(CardOn("gezi_2"), "empty");
  EXPECT_EQ(CardOn("gezi_3"), "dao_2");
  EXPECT_EQ(CellOf("gezi_3").soldiers.size(), 2u);
  EXPECT_TRUE(CellOf("gezi_2").soldiers.empty());
  // The first dao_2 ever: the compose screen opens and the card joins the collection; the
  // level-up effect waits for the screen to close.
  EXPECT_TRUE(ComposeShown());
  EXPECT_FALSE(Profile().IsNewCard("dao_2"));
  EXPECT_EQ(LevelUpEffectsPlaying(), 0u);
  G().composeUI->onCloseClick();
  EXPECT_EQ(LevelUpEffectsPlaying(), 1u);
  EXPECT_EQ(G().composeCardKey, "empty");

  // The second merge to dao_2 only plays the effect on the target cell.
  G().composeUI->node()->SetActive(false);
  Frames(2);
  Place({{"gezi_9", "dao_1"}, {"gezi_10", "dao_1"}});
  G().OnCardHeCheng("gezi_9", "gezi_10");
  EXPECT_EQ(CardOn("gezi_10"), "dao_2");
  EXPECT_FALSE(ComposeShown());
  ASSERT_GE(LevelUpEffectsPlaying(), 1u);
  // Indexing adds no empty entry here because the count was just asserted to be at least 1. The
  // last element is read because an effect of the first merge may still be in the list.
  auto& effects = PerfabManager::Instance()->activeParticles["tx_card_levelUp"];
  engine::Vec3 at = effects.back()->node()->position();
  EXPECT_NEAR(at.x, CellOf("gezi_10").node()->position().x, 1e-4);
  EXPECT_NEAR(at.z, CellOf("gezi_10").node()->position().z, 1e-4);
}

// A merge would empty the source cell and put another card on the target, so finding the same card
// on both cells rules it out.
TEST_F(CardRulesTest, MergesThatAreNotAllowedLeaveBothCardsInPlace) {
  struct Case {
    const char* card;
    const char* why;
  };
  // dao_6 ends its chain; dao_3 merges only from level 6.
  for (const Case& c : {Case{"dao_6", "top of the chain"}, Case{"dao_3", "level too low"}}) {
    Place({{"gezi_9", c.card}, {"gezi_10", c.card}});
    G().OnCardHeCheng("gezi_9", "gezi_10");
    EXPECT_EQ(CardOn("gezi_9"), c.card) << c.why;
    EXPECT_EQ(CardOn("gezi_10"), c.card) << c.why;
  }
  G().OnCardHeCheng("gezi_11", "gezi_16");  // two empty cells
  EXPECT_EQ(CardOn("gezi_11"), "empty");
  EXPECT_FALSE(ComposeShown());
}

TEST_F(CardRulesTest, DifferentCardsSwapAndEmptyCellsMoveCards) {
  Place({{"gezi_9", "dun_1"}});
  G().OnCardHeCheng("gezi_3", "gezi_9");
  EXPECT_EQ(CardOn("gezi_3"), "dun_1");
  EXPECT_EQ(CardOn("gezi_9"), "dao_1");
  G().OnCardHeCheng("gezi_9", "gezi_10");  // onto an empty cell: a move
  EXPECT_EQ(CardOn("gezi_9"), "empty");
  EXPECT_EQ(CardOn("gezi_10"), "dao_1");
  G().OnCardHeCheng("gezi_11", "gezi_3");  // an empty cell dragged onto a card pulls it over
  EXPECT_EQ(CardOn("gezi_11"), "dun_1");
  EXPECT_EQ(CardOn("gezi_3"), "empty");
  G().OnCardHeCheng("gezi_11", "gezi_11");  // onto itself: nothing
  EXPECT_EQ(CardOn("gezi_11"), "dun_1");
  G().OnCardHeCheng("gezi_11", "empty");  // off the open cells: nothing
  EXPECT_EQ(CardOn("gezi_11"), "dun_1");
}

TEST_F(CardRulesTest, SellingCreditsTheSoldierCardsValueOnceAndRefusesHeroes) {
  Place({{"gezi_4", "dao_4"}, {"gezi_9", "hero_blade"}});
  // Taken after placing the cards, so the difference is the sale of dao_4 alone, worth 1000.
  const int gold = Profile().gold;
  G().OnCardDelect("gezi_4");
  EXPECT_EQ(Profile().gold, gold + 1000);
  EXPECT_EQ(CardOn("gezi_4"), "empty");
  EXPECT_TRUE(CellOf("gezi_4").soldiers.empty());
  G().OnCardDelect("gezi_9");
  EXPECT_EQ(CardOn("gezi_9"), "hero_blade");
  G().OnCardDelect("gezi_10");  // an empty cell sells nothing
  G().OnCardDelect("not_a_cell");
  // Time passes before the last check so that a delayed second credit would show up in the
  // balance.
  Wait(2);
  EXPECT_EQ(Profile().gold, gold + 1000);
}

}  // namespace
}  // namespace gametest
