// The seven-day sign-in through its buttons: plain and doubled rewards, the day tiles, day 7's
// bonus, refusing a second sign-in, and a video's reward that arrives after the day was taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/ui/UIRect.h"
#include "meta/DailyFixture.h"
#include "meta/SiginItem.h"
#include "meta/SiginUI.h"
#include "ui/UIColors.h"

namespace dailytest {
namespace {

// Signs in on chosen days by setting the 0-based siginindex before the screen opens, then pressing
// the plain or the double button. The two share one claim a day, counted in siginNum: the plain
// one pays at once, the double one only when its video ends. Results are read from the day tiles,
// the reward panel lines and the profile. The daily refresh clears the count, and moves on from
// day 7 to day 1.
class SiginScreenTest : public DailyTest {
 protected:
  SiginUI& Screen() { return *G().SiginUI.get(); }
  void Open() { Click("btnSigin"); }
  // current, locked, taken for day tile d (0-based).
  std::string Marks(int d) {
    // The letters keep a fixed order, with a dash for a mark that is hidden: "CLT" is today's tile
    // after its reward was taken, "-L-" a day still to come.
    SiginItem& tile = *Screen().items[static_cast<size_t>(d)].get();
    return std::string(Shown(tile.currentShow.get()) ? "C" : "-") + (Shown(tile.lockShow.get()) ? "L" : "-") +
           (Shown(tile.gettedShow.get()) ? "T" : "-");
  }
  std::vector<std::string> AllMarks() {
    std::vector<std::string> m;
    for (int d = 0; d < 7; ++d) m.push_back(Marks(d));
    return m;
  }
};

TEST_F(SiginScreenTest, EveryAmountStaysInsideItsDayTile) {
  engine::FontLibrary fonts;
  ASSERT_TRUE(fonts.Ready()) << fonts.error();
  Open();
  for (int d = 0; d < 7; ++d) {
    SiginItem& tile = *Screen().items[static_cast<size_t>(d)].get();
    engine::Rect box = tile.node()->GetComponent<engine::UIRect>()->ScreenRect();
    for (engine::Text* label :
         {tile.txtGoldValue.get(), tile.txtDiamondValue.get(), tile.txtCardS.get(), tile.txtCardH.get()}) {
      // A tile hides the labels of rewards it does not give, and a label may be missing
      // altogether. Neither has a width worth checking.
      if (!label || !label->node()->ActiveInScene()) continue;
      auto* rect = label->node()->GetComponent<engine::UIRect>();
      engine::Rect at = rect->ScreenRect();
      // Font size is in layout units but the measuring is in pixels. A label 40 units high that
      // covers 20 pixels gives 0.5, so size 24 is measured at 12.
      float pxPerUnit = at.height / rect->LocalRect().height;
      int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(label->fontSize) * pxPerUnit)));
      int w = 0, h = 0;
      ASSERT_TRUE(fonts.Measure(label->text, px, label->bold, w, h));
      // Works from the centre of the label because the text may be wider than its own rectangle,
      // which is the very case this test looks for.
      float left = at.Center().x - static_cast<float>(w) / 2, right = at.Center().x + static_cast<float>(w) / 2;
      EXPECT_GE(left, box.x + 4) << "day " << d + 1 << " " << label->text;
      EXPECT_LE(right, box.x + box.width - 4) << "day " << d + 1 << " " << label->text;
    }
  }
}

TEST_F(SiginScreenTest, DayThreeBeforeAndAfterItIsTaken) {
  Profile().siginindex = 2;
  Open();
  EXPECT_EQ(AllMarks(), (std::vector<std::string>{"-LT", "-LT", "C--", "-L-", "-L-", "-L-", "-L-"}));
  EXPECT_EQ(Screen().items[0]->txtDayNum->text, "Day 1");
  EXPECT_EQ(Screen().items[2]->txtCardS->text, "+2");
  EXPECT_FALSE(Shown(Screen().items[2]->imgGold)) << "day 3 gives no gold";
  int free = G().GetEnmtyCardNum();
  Click(Screen().btnGetNor.get());
  // The current mark stays on day 3 after the claim and does not jump to day 4. The day changes
  // with the refresh, not with the reward.
  EXPECT_EQ(AllMarks(), (std::vector<std::string>{"-LT", "-LT", "CLT", "-L-", "-L-", "-L-", "-L-"}));
  // The two cards shown as "+2" on the tile are separate lines in the panel, and each takes a free
  // cell of the board.
  EXPECT_EQ(PanelLines(), (std::vector<std::string>{"card +1", "card +1"}));
  EXPECT_EQ(G().GetEnmtyCardNum(), free - 2);
  EXPECT_EQ(Profile().siginNum, 1);
  EXPECT_EQ(Screen().btnGetNor->image->color, UIColors::Spent()) << "taken today: the buttons look spent";
  EXPECT_EQ(Screen().btnGetDouble->image->color, UIColors::Spent());
  Profile().ResetTask();  // the next day
  Screen().ResetUI();
  EXPECT_EQ(Screen().btnGetNor->image->color, UIColors::Normal());
}

TEST_F(SiginScreenTest, DoubledDayPaysTwiceAndEveryCardLineTwice) {
  Profile().siginindex = 5;  // 2000 gold and three soldier cards
  FillBoard();               // the cards wait in the store (and no new cell earns gold meanwhile)
  Open();
  int gold = Profile().gold;
  Click(Screen().btnGetDouble.get());
  EXPECT_EQ(Profile().siginNum, 0) << "nothing before the video has paid";
  WatchVideo();
  EXPECT_EQ(Profile().gold, gold + 4000);
  // Doubling applies to each line: 2 x 2000 gold, and three cards of two each, which makes the six
  // waiting in soldierAdd below.
  EXPECT_EQ(PanelLines(), (std::vector<std::string>{"gold +4.00k", "card +2", "card +2", "card +2"}));
  EXPECT_EQ(Profile().playerVo.soldierAdd.size(), 6u);
  EXPECT_EQ(Profile().siginNum, 1);
}

TEST_F(SiginScreenTest, DaySevenAddsTheBonusAndTheRefreshStartsTheWeekAgain) {
  Profile().siginindex = 6;
  Open();
  int gold = Profile().gold, diamonds = Profile().diamond;
  Click(Screen().btnGetNor.get());
  // The day's reward and its bonus arrive in one panel, and the comparison fixes their order too.
  // Two card lines stay separate instead of being summed.
  EXPECT_EQ(PanelLines(), (std::vector<std::string>{"diamond +50", "card +1", "gold +5.00k", "card +1"}));
  EXPECT_EQ(Profile().diamond, diamonds + 50);
  EXPECT_EQ(Profile().gold, gold + 5000);
  // One second past midnight, followed by frames so the refresh can run. Index 6 has to wrap to 0,
  // since there is no eighth tile.
  engine::Clock::Advance(kNextMidnight - kStart + 1);
  Frames(2);
  EXPECT_EQ(Profile().siginindex, 0);
  EXPECT_EQ(Profile().siginNum, 0);
}

TEST_F(SiginScreenTest, ASecondSignInTheSameDayIsRefused) {
  Open();
  Click(Screen().btnGetNor.get());
  ClosePanel();
  int gold = Profile().gold;
  Click(Screen().btnGetNor.get());
  Click(Screen().btnGetDouble.get());
  // The double button must refuse before starting a video. If one did play, this would let it
  // finish and its payment would show in the gold.
  WatchVideo();
  EXPECT_EQ(Tips(), (std::vector<std::string>{"Received", "Received"}));
  EXPECT_EQ(Profile().gold, gold);
  EXPECT_EQ(Profile().siginNum, 1);
}

TEST_F(SiginScreenTest, AVideoRewardAfterTheDayWasTakenPaysNothing) {
  Open();
  Click(Screen().btnGetDouble.get());
  // The plain claim succeeds because pressing the double button has reserved nothing. The day is
  // checked again when the video pays, which gives the single tip.
  ASSERT_TRUE(G().GetSiginReward(false));  // taken some other way while the video plays
  ClosePanel();
  int gold = Profile().gold;
  WatchVideo();
  EXPECT_EQ(Profile().gold, gold);
  EXPECT_EQ(Tips(), (std::vector<std::string>{"Received"}));
  EXPECT_EQ(Profile().siginNum, 1);
}

}  // namespace
}  // namespace dailytest
