// The main screen: money labels, the buy red dot, the price colour, the box bar, the settings
// panel and its toggles, and the purchase button's refusals.
#include <gtest/gtest.h>

#include "core/MathUtils.h"
#include "engine/audio/Audio.h"
#include "ui/MainUI.h"
#include "ui/MoveSoliderShow.h"
#include "ui/MyBar.h"
#include "ui/PerfabManager.h"
#include "ui/RewardUI.h"
#include "ui/ScreenFixture.h"
#include "ui/SoundManager.h"
#include "ui/TipsUI.h"
#include "ui/UIColors.h"

namespace uitest {
namespace {

// Drives the main screen inside a booted game. Tests set up the profile and the board, then call a
// refresh on MainUI, let frames pass or click a button, and read the widgets that result. The two
// triggers are kept apart on purpose: the price colour and the red dot must follow the gold and
// the board after a plain frame, while the price text changes only with its own refresh. A second
// fixture stops the boot early, so that the first frame of the main state can be seen.
class MainScreenTest : public ScreenTest {
 protected:
  MainUI& Main() { return *G().mainUI.get(); }
  bool RedDot() { return Main().buyCardRedPoingt->node()->activeSelf(); }
};

TEST_F(MainScreenTest, GoldShowsInFullUpTo1000ThenShort) {
  Profile().gold = 1000;
  Main().RushGoldDiamond();
  EXPECT_EQ(Main().txtGold->text, "1000");
  Profile().gold = 1001;
  Main().RushGoldDiamond();
  EXPECT_EQ(Main().txtGold->text, MathUtils::GetSimpleMoney(1001));
  EXPECT_NE(Main().txtGold->text, "1001");
  Profile().diamond = 25000;
  Main().RushGoldDiamond();
  EXPECT_EQ(Main().txtDiamond->text, MathUtils::GetSimpleMoney(25000));
}

TEST_F(MainScreenTest, BuyRedDotNeedsThePriceAndAFreeCell) {
  int price = Profile().GetBuyCardMoneny();
  Profile().gold = price;
  Main().RushGoldDiamond();
  EXPECT_TRUE(RedDot());
  // One below the price must switch the dot off, while the exact price above switched it on, so
  // the limit is inclusive.
  Profile().gold = price - 1;
  Main().RushGoldDiamond();
  EXPECT_FALSE(RedDot());
  // Ten times the price rules out gold as the cause; only the full board can now hide the dot.
  Profile().gold = price * 10;
  FillBoard();
  Main().RushGoldDiamond();
  EXPECT_FALSE(RedDot()) << "no free unlocked cell";
}

TEST_F(MainScreenTest, PriceColourAndRedDotFollowTheGoldAndTheBoard) {
  int price = Profile().GetBuyCardMoneny();
  Profile().gold = price;
  Main().SetNewCardCost();
  EXPECT_EQ(Main().txtNewCardCost->text, std::to_string(price));
  EXPECT_EQ(Main().txtNewCardCost->color, engine::Color::White());
  Profile().ReduceGold(1);
  Frames(1);
  EXPECT_EQ(Main().txtNewCardCost->color, UIColors::PriceShort()) << "one gold short";
  EXPECT_FALSE(RedDot());
  Profile().AddGold(1);
  Frames(1);
  EXPECT_EQ(Main().txtNewCardCost->color, engine::Color::White()) << "affordable again";
  EXPECT_TRUE(RedDot());
  // The board fills and empties without anyone refreshing the screen.
  FillBoard();
  Frames(1);
  EXPECT_FALSE(RedDot()) << "no free cell";
  Profile().SetCardValue("gezi_2", DEFINE::STRING_EMPTY);
  G().RushCards();
  Frames(1);
  EXPECT_TRUE(RedDot());
  EXPECT_EQ(Main().txtNewCardCost->text, std::to_string(price)) << "the figure itself waits for its refresh";
}

// Boots only as far as the first frame of the Main state.
class MainScreenStartUpTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp runs, because that call does the booting and has to find the flag
    // already cleared.
    bootToMain = false;
    gametest::GameTest::SetUp();
  }
  MainUI& Main() { return *G().mainUI.get(); }
  bool RedDot() { return Main().buyCardRedPoingt->node()->activeSelf(); }
};

TEST_F(MainScreenStartUpTest, RedDotShowsOnTheFirstFrameOfTheBoard) {
  // Game::instance is tested before G() is used, since the game may not exist in the earliest
  // frames. The limit of 300 frames lets a boot that never arrives fail at the assertion below
  // instead of looping forever.
  for (int i = 0; i < 300 && !(Game::instance && G().IsState(Game::GAME_STATE_MAIN)); ++i) Frames(1);
  ASSERT_TRUE(G().IsState(Game::GAME_STATE_MAIN));
  ASSERT_GE(Profile().gold, Profile().GetBuyCardMoneny()) << "a new player can buy a card";
  Frames(1);
  EXPECT_TRUE(RedDot());
  EXPECT_EQ(Main().txtNewCardCost->color, engine::Color::White());
}

TEST_F(MainScreenTest, BoxBarMarkAndTheTipBeforeSevenWins) {
  struct Case {
    int wins;
    const char* text;
    float fill;
    bool mark;
  } cases[] = {{0, "0/7", 0, false}, {6, "6/7", 6.0f / 7, false}, {7, "7/7", 1, true}, {9, "7/7", 1, true}};
  for (const Case& c : cases) {
    Profile().gameMainBox = c.wins;
    Main().SetBoxBar();
    EXPECT_EQ(Main().barBox->txtValue->text, c.text);
    EXPECT_NEAR(Main().barBox->imgBar->fillAmount, c.fill, 1e-5);
    EXPECT_EQ(Main().boxGet->node()->activeSelf(), c.mark) << c.wins;
  }
  Profile().gameMainBox = 6;
  Click("btnBox");
  EXPECT_EQ(Tips(), (std::vector<std::string>{"无法打开！"}));
  EXPECT_EQ(Profile().gameMainBox, 6);
}

TEST_F(MainScreenTest, TipsOfOneMomentStackInsteadOfCoveringEachOther) {
  G().ShowTips("Gain Coin：150");
  Frames(1);
  G().ShowTips("Teach Complete");
  Wait(0.6f);
  // Held by reference, so the size check near the end sees the list after the old tips have left
  // it. The two rectangles below are copies and keep the positions of this moment.
  auto& tips = PerfabManager::Instance()->activeTips;
  ASSERT_EQ(tips.size(), 2u);
  engine::Rect older = tips[0]->rect->ScreenRect(), newer = tips[1]->rect->ScreenRect();
  EXPECT_EQ(tips[1]->info->text, "Teach Complete");
  EXPECT_FALSE(older.Overlaps(newer)) << "both messages can be read";
  EXPECT_NEAR(newer.Center().y, G().topShowUI->GetComponent<engine::UIRect>()->ScreenCenter().y, 1)
      << "the newest stays in the middle";
  // With the 0.6 s before it this makes 2.1 s, longer than a tip stays up, so both widgets are
  // idle again. The next tip reuses one of them and must not keep the raised position it may have
  // had.
  Wait(1.5f);
  G().ShowTips("No vacancies");
  Wait(0.6f);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_NEAR(tips[0]->rect->ScreenRect().Center().y, newer.Center().y, 1) << "a reused tip starts in the middle";
}

TEST_F(MainScreenTest, SettingsPanelOpensAndClosesAndIgnoresPressesWhileMoving) {
  engine::Node* panel = Main().imgSetShow->node();
  EXPECT_FLOAT_EQ(panel->localScale().y, 0) << "starts closed";
  Main().ClickSet();
  Wait(0.1f);
  // If this press counted, it would turn the panel back and the scale would not reach 1 after the
  // 0.25 s that follow.
  Main().ClickSet();  // still opening
  Wait(0.25f);
  EXPECT_FLOAT_EQ(panel->localScale().y, 1);
  Click("btnSet");
  Wait(0.35f);
  EXPECT_FLOAT_EQ(panel->localScale().y, 0);
}

TEST_F(MainScreenTest, MusicAndShakeTogglesFollowTheFlags) {
  Main().ClickSet();
  Wait(0.35f);
  Click("btnMusicSet");
  EXPECT_FALSE(SoundManager::Instance()->doMusic);
  EXPECT_TRUE(Main().imgNoMusic->node()->activeSelf());
  EXPECT_TRUE(engine::Audio::IsMusicMuted());
  EXPECT_FALSE(Main().imgNoShark->node()->activeSelf());
  Click("btnSharkSet");
  EXPECT_FALSE(SoundManager::Instance()->doShark);
  EXPECT_TRUE(Main().imgNoShark->node()->activeSelf());
  Click("btnMusicSet");
  EXPECT_TRUE(SoundManager::Instance()->doMusic);
  EXPECT_FALSE(Main().imgNoMusic->node()->activeSelf());
  EXPECT_FALSE(engine::Audio::IsMusicMuted());
}

TEST_F(MainScreenTest, PurchaseTestsGoldBeforeCellsAndTakesTheTestedPrice) {
  int price = Profile().GetBuyCardMoneny();
  // Three refusals separate the two checks: first only gold is short, then both gold and cells,
  // then only cells. The middle one must still name the gold, which shows that gold is tested
  // first.
  Profile().gold = price - 1;
  Click("btnGetNewCard");
  Profile().gold = 0;
  FillBoard();
  Click("btnGetNewCard");
  Profile().gold = price * 3;
  Click("btnGetNewCard");
  EXPECT_EQ(Tips(), (std::vector<std::string>{"金币不足", "金币不足", "空位不足"}));
  EXPECT_EQ(Profile().getCardNum, 1) << "nothing was bought";

  Place({{"gezi_18", "empty"}});
  // With exactly the price in hand, a balance of 0 proves which price was charged: the purchase
  // itself raises the next price, and the label must show that new one afterwards.
  Profile().gold = price;
  Click("btnGetNewCard");
  EXPECT_EQ(Profile().gold, 0) << "the price shown was taken, not the next one";
  EXPECT_NE(CardOn("gezi_18"), "empty");
  EXPECT_EQ(Main().txtNewCardCost->text, std::to_string(Profile().GetBuyCardMoneny()));
  EXPECT_TRUE(Shown(G().rewardCardUI));
}

TEST_F(MainScreenTest, ShowHidesTheDragLabelAndFillsTheLevel) {
  Main().moveShow->SetInfo("dao_1");
  Profile().gameLevel = 12;
  Main().ShowUI();
  EXPECT_EQ(Main().txtLevelNum->text, "12");
  EXPECT_EQ(Main().moveShow->cardId, "empty");
}

}  // namespace
}  // namespace uitest
