// The shop through its buttons: daily items by video within their limit and window, chests and
// gold packs for their shown diamond cost, never below zero, and the "+" buttons that open it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "config/GameDateManager.h"
#include "config/KeyNames.h"
#include "meta/DailyFixture.h"
#include "meta/GetBoxUI.h"
#include "meta/ShopItemDay.h"
#include "meta/ShopItemRows.h"
#include "meta/ShopUI.h"

namespace dailytest {
namespace {

// Buys from the shop by pressing its buttons and compares diamonds, gold, board space, tips and
// reward panel lines before and after. Daily items go through a video and share one claim counter,
// while chests and gold packs take diamonds directly. Conditions are tested on both sides of their
// limit, and a refusal must leave the profile as it was. Rows further down have to be scrolled
// into view before they are pressed, and reward panels closed before the next press.
class ShopScreenTest : public DailyTest {
 protected:
  ShopUI& Shop() { return *G().shopUI.get(); }
  void Open() { Click("btnShop"); }
  ShopItemDay& Daily(int i) { return *Shop().listDay[static_cast<size_t>(i)].get(); }
  ItemBoxItem& Box(int i) { return *Shop().listBox[0]->items[static_cast<size_t>(i)].get(); }
  ItemGoldItem& Pack(int i) { return *Shop().listGold[0]->items[static_cast<size_t>(i)].get(); }
  // Scrolls the shop (1 the top, 0 the bottom) as a finger would, so a row's buttons can be pressed.
  void ScrollTo(float y) {
    Shop().scroll->SetNormalizedPosition({0, y});
    Frames(1);
  }
};

TEST_F(ShopScreenTest, ThePlusButtonsAndTheShopButtonOpenTheShop) {
  // The shop is closed at the end of each round, so every button is tried from the main screen.
  // The trace names the button if a check fails.
  for (const char* button : {"btnShop", "btnAddGold", "btnAddDdamond"}) {
    SCOPED_TRACE(button);
    Click(button);
    ASSERT_TRUE(Shown(G().shopUI));
    EXPECT_EQ(Shop().listDay.size(), 2u);
    EXPECT_EQ(Shop().listBox[0]->items.size(), 3u);
    EXPECT_EQ(Shop().listGold[0]->items.size(), 3u);
    Click(Shop().btnClose.get());
    EXPECT_FALSE(Shown(G().shopUI));
  }
}

TEST_F(ShopScreenTest, ADragAnywhereOnTheListScrollsIt) {
  Open();
  ASSERT_FLOAT_EQ(Shop().scroll->normalizedPosition().y, 1);
  Drag("ShopUI/shopItemBox", "ShopUI/title");  // over a row's tiles, not a button
  // The position runs from 1 at the top to 0 at the bottom, so dragging the content upwards has to
  // lower it.
  EXPECT_LT(Shop().scroll->normalizedPosition().y, 0.5f);
  EXPECT_TRUE(Shown(Pack(0).btnGet));
}

TEST_F(ShopScreenTest, DailyItemsShareTheirLimitWithinATwentyFourHourWindow) {
  Profile().GetShopDaliy();
  Profile().GetShopDaliy();
  Open();
  // Two of the three claims are used before the shop opens. Both items show the same remainder
  // because they draw on one counter, not one each.
  EXPECT_EQ(Daily(0).txtTimes->text, "left 1 times");
  EXPECT_EQ(Daily(1).txtTimes->text, "left 1 times");
  int gold = Profile().gold, credits = Profile().freeCard, free = G().GetEnmtyCardNum();
  Click(Daily(0).btnGet.get());
  WatchVideo();
  EXPECT_EQ(Profile().gold, gold + 2000);
  EXPECT_EQ(Profile().freeCard, credits + 1);
  EXPECT_EQ(G().GetEnmtyCardNum(), free - 1) << "a daily item also brings a soldier card";
  EXPECT_EQ(PanelLines(), (std::vector<std::string>{"gold +2.00k", "card +1"}));
  EXPECT_EQ(Daily(1).txtTimes->text, "left 0 times");
  ClosePanel();
  // Item 1 was never claimed itself, but item 0 took the last shared claim. The press is refused
  // at once, with no video to watch.
  Click(Daily(1).btnGet.get());
  EXPECT_EQ(Tips(), (std::vector<std::string>{"Reached the claim limit"}));

  // Past midnight the window still runs; 24 hours after it began it starts again.
  engine::Clock::Advance(kNextMidnight - kStart + 3600);
  Frames(1);
  Shop().ResetAll();
  EXPECT_EQ(Daily(0).txtTimes->text, "left 0 times");
  // Together the two advances make exactly kDay: (midnight - start + 3600) + (start + day -
  // midnight - 3600). This separates a window counted from the first claim from one that resets at
  // midnight.
  engine::Clock::Advance(kStart + kDay - (kNextMidnight + 3600));
  Shop().ResetAll();
  EXPECT_EQ(Daily(0).txtTimes->text, "left 3 times");
}

TEST_F(ShopScreenTest, AVideoRewardPastTheLimitPaysNothing) {
  Profile().GetShopDaliy();
  Profile().GetShopDaliy();
  Open();
  // One claim is left at this point, so the press is accepted and the video starts. The limit must
  // therefore be checked again when the reward arrives, or dailyTimes would become 4.
  Click(Daily(1).btnGet.get());
  Profile().GetShopDaliy();  // the last claim was used while the video played
  int diamonds = Profile().diamond;
  WatchVideo();
  EXPECT_EQ(Profile().diamond, diamonds);
  EXPECT_EQ(Profile().dailyTimes, 3);
  EXPECT_EQ(Tips(), (std::vector<std::string>{"Reached the claim limit"}));
}

TEST_F(ShopScreenTest, AChestCostsItsDiamondsAndOpensItsBox) {
  Open();
  ScrollTo(0.6f);
  // One diamond short of the cost of 60. The refusal must take nothing, so that adding a single
  // diamond below makes exactly 60.
  Profile().AddDiamond(59);
  Click(Box(0).btnGet.get());
  EXPECT_EQ(Tips(), (std::vector<std::string>{"No Enough Diamond"}));
  EXPECT_EQ(Profile().diamond, 59);
  EXPECT_FALSE(Shown(G().getboxUI));

  Profile().AddDiamond(1);
  int gold = Profile().gold;
  Click(Box(0).btnGet.get());
  EXPECT_EQ(Profile().diamond, 0) << "exactly the cost is enough";
  EXPECT_TRUE(Shown(G().getboxUI));
  // A lower bound only, since the opened box may bring more than its fixed gold.
  EXPECT_GE(Profile().gold, gold + 2000) << "the senior chest's gold";
  EXPECT_TRUE(PanelLines().empty()) << "a chest shows its own screens, not the reward panel";
}

TEST_F(ShopScreenTest, GoldPacksCostTheirShownDiamondsAndNeverDriveThemNegative) {
  Open();
  ScrollTo(0);
  EXPECT_EQ(Pack(0).txtCostDiamond->text, "20");
  EXPECT_FALSE(Shown(Pack(0).ImgOtherGold)) << "no bonus, no bonus tag";
  EXPECT_TRUE(Shown(Pack(1).ImgOtherGold));
  EXPECT_EQ(Pack(1).txtOtherGold->text, "2000");
  int gold = Profile().gold;
  Click(Pack(0).btnGet.get());
  EXPECT_EQ(Tips(), (std::vector<std::string>{"No Enough Diamond"}));
  EXPECT_EQ(Profile().gold, gold);
  EXPECT_EQ(Profile().diamond, 0);

  Profile().AddDiamond(70);
  Click(Pack(1).btnGet.get());
  // 70 - 60 leaves 10. The pack gives 20000 plus the 2000 on its bonus tag, and the panel reports
  // them as one line of 22.00k.
  EXPECT_EQ(Profile().diamond, 10);
  EXPECT_EQ(Profile().gold, gold + 22000);
  EXPECT_EQ(PanelLines(), (std::vector<std::string>{"gold +22.00k"}));
  EXPECT_EQ(Shop().txtDiamond->text, "10");
}

TEST_F(ShopScreenTest, ADailyItemWithACostChecksTheDiamondsBeforeTheVideo) {
  // Takes the real configuration and changes one offer, so the rest of the tables stay valid. It
  // must be loaded before the shop opens, as the items are filled from it.
  std::ifstream in(std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json");
  nlohmann::json config = nlohmann::json::parse(in);
  for (auto& offer : config["reward_data"])
    if (offer["id"] == "daily_gold") offer["diamond_cost"] = 5;
  ASSERT_TRUE(GameDateManager::Instance()->SetDataFromText(config.dump(), "test", [] {}));
  Open();
  Profile().AddDiamond(4);
  int gold = Profile().gold;
  Click(Daily(0).btnGet.get());
  std::vector<std::string> shown = G().ActiveScreenNames();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "VideoAdUI"), 0) << "refused before any video plays";
  // Lets any video that did start run to its end. A check made only when the reward arrives would
  // pass the tip test but not the screen check above.
  WatchVideo();
  EXPECT_EQ(Tips(), (std::vector<std::string>{"No Enough Diamond"}));
  EXPECT_EQ(Profile().diamond, 4) << "never below zero";
  EXPECT_EQ(Profile().gold, gold);
  EXPECT_EQ(Profile().dailyTimes, 0);

  // 4 + 1 meets the cost of 5 exactly, so the same button now plays its video, takes all five
  // diamonds and pays.
  Profile().AddDiamond(1);
  Click(Daily(0).btnGet.get());
  WatchVideo();
  EXPECT_EQ(Profile().diamond, 0);
  EXPECT_EQ(Profile().gold, gold + 2000);
}

TEST_F(ShopScreenTest, AnOfferMissingFromTheTablesGrantsAndShowsNothing) {
  Open();
  // Enough diamonds that a refusal cannot come from the price. The unknown id alone has to stop
  // the grant, before a diamond or a daily claim is used.
  Profile().AddDiamond(100);
  int gold = Profile().gold;
  EXPECT_FALSE(G().GetShopReward("no_such_offer", ShopType::Gold));
  EXPECT_FALSE(G().GetShopReward("no_such_offer", ShopType::Daliy));
  EXPECT_EQ(Profile().gold, gold);
  EXPECT_EQ(Profile().diamond, 100);
  EXPECT_EQ(Profile().dailyTimes, 0);
  // Gives a panel queued by mistake time to appear before its absence is checked.
  Frames(2);
  EXPECT_TRUE(PanelLines().empty());
}

}  // namespace
}  // namespace dailytest
