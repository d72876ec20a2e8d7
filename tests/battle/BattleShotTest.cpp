// What a battle draws, on headless frames: both armies fighting on the field under the battle
// display, and the heroes' bars and skill buttons. MB_SHOT_DIR keeps the pictures.
#include <cstdlib>
#include <memory>
#include <set>

#include "battle/BattleFixture.h"
#include "battle/GameUI.h"
#include "core/GameUtils.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteTable.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIRect.h"
#include "profile/UserDBManager.h"
#include "ui/BtnHeroItem.h"
#include "ui/HeroInfoItem.h"
#include "ui/MyBar.h"

namespace battletest {
namespace {

// Each test stages a battle through the base fixture, calls Draw and then judges pixels of the
// finished frame. At and Teams read that frame, so Draw has to come first: the frame pointer is
// null until then.
class BattleShotTest : public BattleTest {
 protected:
  // Pictures named by the configuration come from the sprite table, as in the game.
  void SetUp() override {
    engine::AssetPath::SetRoot(MB_SOURCE_ASSETS);
    sprites = std::make_shared<engine::SpriteTable>();
    sprites->LoadFromAssets();
    // A name counts as known when a .png of that name exists or when the table resolves it to a
    // source other than "default". The lambda holds its own shared pointer to the table, and it is
    // installed before the base SetUp so that the setup already runs with it.
    GameUtils::SetSpriteLookup([table = sprites](const std::string& name) {
      return engine::Resources::Exists(name, ".png") || table->Resolve(name).source != "default";
    });
    BattleTest::SetUp();
  }
  void TearDown() override {
    BattleTest::TearDown();
    // The lookup is set through a static call and would outlive this test, so it is removed, after
    // the base TearDown has finished with it.
    GameUtils::SetSpriteLookup(nullptr);
  }
  std::shared_ptr<engine::SpriteTable> sprites;
  void Draw() {
    if (!frame) frame = std::make_unique<engine::OffscreenRenderer>(720, 1280);
    ASSERT_TRUE(frame->ok()) << frame->error();
    frame->Render(*scene);
    if (const char* dir = std::getenv("MB_SHOT_DIR")) {
      // The picture is named after the running test, so a second Draw in the same test writes to
      // the same path.
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      frame->SavePng(std::string(dir) + "/" + info->name() + ".png");
    }
  }
  engine::Color At(engine::Vec2 p) { return frame->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }
  engine::Rect RectOf(engine::Node* n) { return n->GetComponent<engine::UIRect>()->ScreenRect(); }
  // Pixels of a rectangle that are clearly blue or clearly red (team colours), on a grid.
  std::pair<int, int> Teams(engine::Rect r, int steps = 60) {
    // Takes steps by steps samples at fractions i/steps of each side, so the far edges are not
    // touched. For a rectangle of 720 by 850 and 60 steps that is 3600 samples, 12 pixels apart
    // across and about 14 apart in height; the results count samples, not pixels.
    int blue = 0, red = 0;
    for (int i = 0; i < steps; ++i)
      for (int j = 0; j < steps; ++j) {
        engine::Color c = At({r.x + r.width * static_cast<float>(i) / static_cast<float>(steps),
                              r.y + r.height * static_cast<float>(j) / static_cast<float>(steps)});
        // Grey and white have equal channels and count for neither side. No sample counts twice,
        // since blue needs b above r and red needs r above b.
        blue += c.b > c.r + 0.25f && c.b > c.g + 0.1f ? 1 : 0;
        red += c.r > c.g + 0.3f && c.r > c.b + 0.3f ? 1 : 0;
      }
    return {blue, red};
  }
  std::unique_ptr<engine::OffscreenRenderer> frame;
};

TEST_F(BattleShotTest, ABattleInFullSwingShowsBothArmiesUnderTheDisplay) {
  G().AddLevel(20);
  G().GameOnInit();
  const char* cards[] = {"dao_4", "gong_4", "qiang_4", "fashi_4", "dun_4", "qishi_3", "cike_3", "tou_3"};
  int i = 0;
  std::vector<std::pair<std::string, std::string>> board;
  // Deals the eight cards round over at most 16 unlocked cells, in the map's own order; i moves on
  // only when a cell is used, so locked cells leave no gap in the dealing.
  for (const auto& entry : G().dicSoldierBlueCard)
    if (Card* c = entry.second.get(); c && !c->locked && i < 16) board.emplace_back(entry.first, cards[i++ % 8]);
  Place(board);
  StartBattle();
  Wait(CameraSettle() + 1.2f);
  ASSERT_TRUE(G().IsState(Game::GAME_STATE_PLAYING));
  Draw();
  // The band spans the full width and heights 250 to 1100 of the 1280, which leaves out a strip at
  // both ends of the frame.
  auto [blue, red] = Teams({0, 250, 720, 850});
  EXPECT_GT(blue, 20) << "the player's army";
  EXPECT_GT(red, 5) << "the enemy's army";
  GameUI& ui = *G().gameUI.get();
  // Left of the bars' labels: their fills.
  engine::Rect mine = RectOf(ui.playerBar->imgBar->node());
  engine::Color bar = At({mine.x + 12, mine.Center().y});
  EXPECT_GT(bar.b, bar.r + 0.2f) << "the player's bar is blue";
  engine::Rect theirs = RectOf(ui.enemyBar->imgBar->node());
  engine::Color enemyBar = At({theirs.x + 12, theirs.Center().y});
  EXPECT_GT(enemyBar.r, enemyBar.b + 0.2f) << "the enemy's bar is red";
}

TEST_F(BattleShotTest, HeroesCarryTheirBarsAndTheirSkillButtonsWaitAtTheBottom) {
  // The call takes no value, so it is made only while autoSkill is on; the buttons are checked
  // below in manual mode.
  if (Profile().autoSkill) Profile().SetAutoSkill();
  // Two heroes and one ordinary soldier: the count of two buttons below also shows that the
  // soldier gets none.
  Place({{"gezi_3", "hero_knight"}, {"gezi_9", "hero_ranger"}, {"gezi_11", "dao_3"}});
  G().AddLevel(10);
  G().GameOnInit();
  StartBattle();
  GameUI& ui = *G().gameUI.get();
  ASSERT_EQ(ui.btnHeroItem.size(), 2u);
  // Sets the skill's running time to its full cooldown, so the test need not wait for the skill to
  // become ready.
  for (auto& h : ui.btnHeroItem) h->soldier->skill_run = static_cast<float>(h->soldier->skillVo->attack_cd);
  Wait(CameraSettle() + 0.3f);
  ASSERT_TRUE(G().IsState(Game::GAME_STATE_PLAYING));
  Draw();
  for (auto& h : ui.btnHeroItem) {
    ASSERT_TRUE(h->node()->ActiveInScene()) << "ready in manual mode";
    engine::Color frameColour = At(RectOf(h->node()).Center() + engine::Vec2{0, 50});
    EXPECT_GT(frameColour.r, 0.6f) << "the golden frame of the button";
    BasicSoldier* hero = h->soldier.get();
    ASSERT_TRUE(hero->heroInfoItem);
    engine::Rect bar = RectOf(hero->heroInfoItem->imgHpBar->node());
    engine::Color hp = At({bar.x + 4, bar.Center().y});
    EXPECT_GT(hp.b, hp.r) << "a blue hit-point bar over the hero";
    engine::Rect icon = RectOf(h->imgSkillIcon->node());
    std::set<int> shades;
    for (int k = 1; k < 10; ++k) {
      engine::Color c = At({icon.x + icon.width * static_cast<float>(k) / 10, icon.Center().y});
      // Cuts each channel into eighths, 0 to 8, and packs the three as base-9 digits, so different
      // triples never share a number: (1, 0.5, 0) gives 8*81 + 4*9 + 0 = 684. Colours that fall
      // into the same eighths count as one shade.
      shades.insert(static_cast<int>(c.r * 8) * 81 + static_cast<int>(c.g * 8) * 9 + static_cast<int>(c.b * 8));
    }
    EXPECT_GE(shades.size(), 3u) << "the skill's picture, not a plain disc";
  }
}

}  // namespace
}  // namespace battletest
