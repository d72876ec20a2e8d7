// What the screens draw, checked on headless frames: money and buttons on the main screen, the
// card showcases filmed into the pop-ups, and the pop-ups' dimming over the board.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "board/ComposeUI.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/UIRect.h"
#include "ui/LuckUI.h"
#include "ui/MainUI.h"
#include "ui/MyBar.h"
#include "ui/ParticlesCon.h"
#include "ui/PerfabManager.h"
#include "ui/RewardCardUI.h"
#include "ui/RewardUI.h"
#include "ui/ScreenFixture.h"

namespace uitest {
namespace {

class ScreenShotTest : public ScreenTest {
 protected:
  void Draw() {
    // Made once the data folder is set: the renderer reads the sprite table when it is built.
    if (!frame) frame = std::make_unique<engine::OffscreenRenderer>(720, 1280);
    ASSERT_TRUE(frame->ok()) << frame->error();
    frame->Render(*scene);
    if (const char* dir = std::getenv("MB_SHOT_DIR")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      frame->SavePng(std::string(dir) + "/" + info->name() + ".png");
    }
  }
  engine::Rect RectOf(engine::Node* n) { return n->GetComponent<engine::UIRect>()->ScreenRect(); }
  engine::Color At(engine::Vec2 p) { return frame->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // How many different colours (in steps of 1/8) a grid over the rectangle meets: a flat fill
  // meets one or two, a filmed model many.
  size_t Variety(engine::Rect r) {
    std::set<int> seen;
    for (int i = 1; i < 12; ++i)
      for (int j = 1; j < 12; ++j) {
        engine::Color c = At({r.x + r.width * static_cast<float>(i) / 12, r.y + r.height * static_cast<float>(j) / 12});
        seen.insert(static_cast<int>(c.r * 8) * 81 + static_cast<int>(c.g * 8) * 9 + static_cast<int>(c.b * 8));
      }
    return seen.size();
  }
  static bool Greenish(engine::Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }
  static float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

  std::unique_ptr<engine::OffscreenRenderer> frame;
};

TEST_F(ScreenShotTest, MainScreenDrawsItsBarButtonsAndTheBoardBetween) {
  Frames(2);
  Draw();
  MainUI& main = *G().mainUI.get();
  EXPECT_TRUE(Greenish(At(RectOf(main.btnGetNewCard->node()).Center() + engine::Vec2{-90, 0})))
      << "the buy button is green";
  engine::Color start = At(RectOf(main.btnStartGame->node()).Center() + engine::Vec2{-60, 0});
  EXPECT_GT(start.r, start.g + 0.2f) << "the start button is orange";
  engine::Color bar = At(RectOf(main.txtGold->node()).Center() + engine::Vec2{0, 20});
  EXPECT_LT(Brightness(bar), 0.3f) << "the money pill is dark behind white figures";
  EXPECT_GT(Variety(RectOf(main.txtGold->node())), 1u) << "the gold figure is drawn";
  engine::Color icon = At(RectOf(main.goldIcon->node()).Center() + engine::Vec2{-24, 0});
  EXPECT_GT(icon.r, 0.8f);
  EXPECT_GT(icon.g, 0.6f);
  EXPECT_LT(icon.b, 0.5f) << "a gold coin";
}

TEST_F(ScreenShotTest, NewCardScreenFilmsTheCardOverADimmedBoard) {
  Frames(2);
  Draw();
  engine::Color boardBefore = At({360, 300});
  Profile().gold = 5000;
  Profile().SetLuck(100);
  Click("btnGetNewCard");
  Wait(RewardUI::kOpenSeconds + 0.7f);
  Draw();
  RewardCardUI& tile = *G().rewardCardUI->rewardCard.get();
  EXPECT_GT(tile.imgModel->texture->renderedFrame, 0u);
  EXPECT_GT(Variety(RectOf(tile.imgModel->node())), 6u) << "a squad stands in the picture";
  EXPECT_LT(Brightness(At({20, 20})), Brightness(boardBefore)) << "the board behind is dimmed";
  engine::Rect meter = RectOf(G().rewardCardUI->luckBar->imgBar->node());
  engine::Color fill = At(meter.Min() + engine::Vec2{meter.width * 0.25f, meter.height * 0.3f});
  EXPECT_GT(fill.r, fill.g + 0.2f) << "the luck meter has started to fill";
}

TEST_F(ScreenShotTest, ComposeScreenShowsTheNewCardAfterTheSlide) {
  Place({{"gezi_4", "dao_1"}});
  QuietIncome();
  Drag("gezi_4", "gezi_3");
  Wait(ComposeUI::kSlideSeconds + 0.1f);
  Draw();
  ComposeUI& compose = *G().composeUI.get();
  EXPECT_GT(Variety(RectOf(compose.imgModelM->node())), 6u) << "the new squad is filmed";
  engine::Color frameEdge = At(RectOf(compose.imgModelM->node()->parent()).Min() + engine::Vec2{40, 30});
  EXPECT_GT(frameEdge.r, frameEdge.b + 0.3f) << "the new card sits in the gold frame";
  EXPECT_GT(Variety(RectOf(compose.txtHpAdd->node())), 1u);
}

TEST_F(ScreenShotTest, LuckScreenFilmsAllThreeOffers) {
  G().ShowLuckUI();
  Wait(0.1f);
  Draw();
  LuckUI& luck = *G().luckUI.get();
  for (RewardCardUI* tile : {luck.card1.get(), luck.card2.get(), luck.card3.get()})
    EXPECT_GT(Variety(RectOf(tile->imgModel->node())), 6u) << tile->node()->name();
}

TEST_F(ScreenShotTest, NothingShowsThroughTheOpenSettingsPanel) {
  MainUI& main = *G().mainUI.get();
  Click("btnSet");
  Wait(0.35f);
  engine::Rect panel = RectOf(main.imgSetShow->node());
  engine::Rect toggles[] = {RectOf(main.btnMusicSet->node()), RectOf(main.btnSharkSet->node())};
  // Points of the panel that no toggle covers, where the buttons underneath would show.
  std::vector<engine::Vec2> bare;
  for (int i = 2; i < 10; ++i)
    for (int j = 2; j < 30; ++j) {
      engine::Vec2 p{panel.x + panel.width * static_cast<float>(i) / 12,
                     panel.y + panel.height * static_cast<float>(j) / 32};
      if (!toggles[0].Contains(p) && !toggles[1].Contains(p)) bare.push_back(p);
    }
  ASSERT_GT(bare.size(), 20u);
  Draw();
  std::vector<engine::Color> over;
  for (engine::Vec2 p : bare) over.push_back(At(p));
  // The same frame without the buttons the panel drops over.
  main.btnGacha->node()->SetActive(false);
  main.btnSigin->node()->SetActive(false);
  Draw();
  for (size_t k = 0; k < bare.size(); ++k) {
    engine::Color c = At(bare[k]);
    EXPECT_NEAR(c.r, over[k].r, 0.02f) << bare[k].x << "," << bare[k].y;
    EXPECT_NEAR(c.g, over[k].g, 0.02f);
    EXPECT_NEAR(c.b, over[k].b, 0.02f);
  }
}

// The level-up on a merged cell: bright at once, and over within about half a second.
TEST_F(ScreenShotTest, TheMergeBurstIsBrightAndShort) {
  Place({{"gezi_4", "dao_1"}});
  QuietIncome();
  engine::Vec2 cell = ScreenOf("gezi_3");
  // Near-white pixels around the cell, before and just after the burst starts.
  auto whiteAround = [&] {
    int n = 0;
    for (int dx = -90; dx <= 90; dx += 3)
      for (int dy = -40; dy <= 140; dy += 3) {
        engine::Color c = At(cell + engine::Vec2{static_cast<float>(dx), static_cast<float>(dy)});
        n += c.r > 0.92f && c.g > 0.9f && c.b > 0.8f;
      }
    return n;
  };
  Draw();
  int before = whiteAround();
  G().NewCreatParticle("tx_card_levelUp", CellOf("gezi_3").node()->position());
  Frames(3);
  Draw();
  EXPECT_GT(whiteAround(), before + 150) << "a white-hot flash, not a soft orange blotch";
  Wait(0.6f);
  std::vector<ParticlesCon*> playing;
  for (auto& [name, list] : PerfabManager::Instance()->activeParticles)
    for (auto& fx : list) playing.push_back(fx.get());
  EXPECT_TRUE(playing.empty()) << "the burst is over and back in its pool";
}

}  // namespace
}  // namespace uitest
