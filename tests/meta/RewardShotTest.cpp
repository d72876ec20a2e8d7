// What the reward screens draw on headless frames: the settlement panel over the dimmed board,
// the box reveal with its filmed card, the reward panel's tiles and the full-screen video.
// MB_SHOT_DIR=folder keeps the frames as PNG files.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/UIRect.h"
#include "meta/GetBoxItem.h"
#include "meta/NorRewardItem.h"
#include "meta/RewardFixture.h"
#include "meta/RewardNorUI.h"
#include "ui/MainUI.h"

namespace rewardtest {
namespace {

// Each test brings up a screen, draws it into a 720 by 1280 frame and judges sampled pixels, with
// no stored pictures to compare against. Draw has to come before At and Variety, which read the
// latest frame. Brightness compares a point before and after dimming, while Variety counts
// different colours to tell a drawn picture from a flat area. The renderer is made at a test's
// first Draw and reused for its later ones.
class RewardShotTest : public RewardTest {
 protected:
  void Draw(const std::string& suffix = "") {
    if (!frame) frame = std::make_unique<engine::OffscreenRenderer>(720, 1280);
    // A failed assertion leaves Draw only, and the calling test goes on.
    ASSERT_TRUE(frame->ok()) << frame->error();
    frame->Render(*scene);
    if (const char* dir = std::getenv("MB_SHOT_DIR")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      // The suffix keeps several frames of one test from overwriting each other.
      frame->SavePng(std::string(dir) + "/" + info->name() + suffix + ".png");
    }
  }
  engine::Rect RectOf(engine::Node* n) { return n->GetComponent<engine::UIRect>()->ScreenRect(); }
  engine::Color At(engine::Vec2 p) { return frame->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }
  size_t Variety(engine::Rect r) {
    std::set<int> seen;
    // The 11 by 11 sample points lie at twelfths of the rectangle, which keeps them off its edges.
    for (int i = 1; i < 12; ++i)
      for (int j = 1; j < 12; ++j) {
        engine::Color c = At({r.x + r.width * static_cast<float>(i) / 12, r.y + r.height * static_cast<float>(j) / 12});
        // Each channel is cut to a whole number from 0 to 8 and the three are packed in base 9, so
        // different steps never share a key: red 1, green 0.5, blue 0 gives 648 + 36 + 0 = 684.
        // Slight shading mostly falls into one step.
        seen.insert(static_cast<int>(c.r * 8) * 81 + static_cast<int>(c.g * 8) * 9 + static_cast<int>(c.b * 8));
      }
    return seen.size();
  }
  static float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

  std::unique_ptr<engine::OffscreenRenderer> frame;
};

TEST_F(RewardShotTest, TheSettlementPanelStandsOverTheDimmedBoard) {
  Frames(2);
  Draw("_board");
  // Kept from the undimmed board, because the next Draw replaces the pixels.
  engine::Color corner = At({20, 640});
  EnterSettlement(true, 1250);
  FinishWinAnimation();
  Draw();
  SettlementUI& ui = Settle();
  EXPECT_LT(Brightness(At({20, 640})), Brightness(corner) * 0.7f) << "the board is dimmed";
  engine::Rect panel = RectOf(GameUtils::CheckChild(ui.node(), "panel"));
  // The point is 250 pixels to the left of the panel's middle, and is compared with the dimmed
  // board near the screen's edge.
  EXPECT_GT(Brightness(At(panel.Center() + engine::Vec2{-250, 0})), Brightness(At({20, 640})) + 0.1f)
      << "the panel is not dimmed";
  EXPECT_GT(Variety(RectOf(ui.btnGetDouble->node())), 2u) << "the double button is drawn";
  EXPECT_GT(Variety(RectOf(ui.imgSucc->node())), 2u) << "the victory ribbon";
  Click(ui.btnGetNor.get());
  Frames(2);
  // The level is set before the settlement is entered, so that the panel picks its fail mark from
  // it.
  Profile().gameLevel = 7;
  EnterSettlement(false, 0);
  Draw("_loss");
  EXPECT_GT(Variety(RectOf(ui.failIcon[1]->node())), 1u) << "the fail mark of level 7";
}

TEST_F(RewardShotTest, TheBoxRevealFilmsTheCardThatFlewOut) {
  Profile().gameMainBox = 7;
  G().GetMainBox();
  // The three phases of the reveal run one after another, and the 0.2 seconds make sure the last
  // has ended.
  Wait(ShowBoxRewardUI::kShrinkSeconds + ShowBoxRewardUI::kGrowSeconds + ShowBoxRewardUI::kCardSeconds + 0.2f);
  Draw();
  ShowBoxRewardUI& reveal = Reveal();
  ASSERT_TRUE(Shown(reveal.delayShow.get()));
  // Above zero means that the card's texture has been filmed at least once.
  EXPECT_GT(reveal.imgShowModel->texture->renderedFrame, 0u);
  EXPECT_GT(Variety(RectOf(reveal.imgShowModel->node())), 6u) << "a squad stands in the picture";
  // The box gives three cards: two presses bring the second and third, each with time to fly out,
  // and a last press closes the reveal and leaves the summary.
  for (int k = 0; k < 2; ++k) {
    Click(reveal.goOn.get());
    Wait(1.2f);
  }
  Click(reveal.goOn.get());
  Draw("_summary");
  EXPECT_FALSE(Shown(reveal.node()));
  for (auto& tile : Box().listBoxItem) EXPECT_GT(Variety(RectOf(tile->imgShowModel->node())), 4u);
}

TEST_F(RewardShotTest, TheRewardPanelShowsItsTiles) {
  GetBoxVo gold, diamonds, soldier;
  gold.type = RewardType::Gold;
  gold.id = "gold";
  gold.Value = 2500;
  diamonds.type = RewardType::Diamons;
  diamonds.id = "diamond";
  diamonds.Value = 50;
  soldier.type = RewardType::Solider;
  soldier.id = "dao_1";
  soldier.Value = 1;
  Frames(2);
  Draw("_before");
  // The point is moved 40 pixels off the level number's centre, and its brightness is read before
  // the panel opens to have something to compare with.
  engine::Vec2 levelBox = RectOf(G().mainUI->txtLevelNum->node()).Center() + engine::Vec2{0, 40};
  float bright = Brightness(At(levelBox));
  G().ShowNorRewardUI({gold, diamonds, soldier});
  Frames(3);
  Draw();
  EXPECT_LT(Brightness(At(levelBox)), bright * 0.6f) << "the main screen is dimmed under the panel";
  RewardNorUI& panel = *G().rewardNorUI.get();
  // Sampled 20 pixels to the left of the coin's centre; strong red with little blue tells gold
  // from the other icons and the dim.
  engine::Color coin = At(RectOf(panel.listRewItem[0]->imgGold->node()).Center() + engine::Vec2{-20, 0});
  EXPECT_GT(coin.r, 0.8f);
  EXPECT_LT(coin.b, 0.5f) << "a gold coin";
  EXPECT_GT(Variety(RectOf(panel.listRewItem[2]->imgShowModel->node())), 6u);
}

TEST_F(RewardShotTest, TheVideoCoversTheWholeScreenWithItsCountdown) {
  // The callback is empty because the test looks at the running video and never waits for its
  // reward.
  G().WatchVideo([] {});
  Wait(1.0f);
  Draw();
  VideoAdUI& panel = *Panel();
  EXPECT_EQ(panel.txtCountdown->text, "Reward in 4s");
  engine::Color top = At({40, 200});
  EXPECT_LT(top.r, 0.3f);
  EXPECT_GT(top.b, 0.35f) << "the video's own dark blue, not the board";
  EXPECT_GT(Variety(RectOf(panel.adShow.get())), 3u) << "the advert is drawn";
  EXPECT_GT(Variety(RectOf(panel.btnClose->node())), 1u) << "the close button";
}

}  // namespace
}  // namespace rewardtest
