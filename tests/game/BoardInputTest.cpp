/*
 * Drives the board through injected presses, moves and releases, and checks the profile, the cell
 * highlights, the dragged squad and the floating label. A press picks a cell, moves carry its
 * squad, and the release decides between moving, selling and returning the card. The tests start
 * from a new player's board, with "dao_1" on "gezi_3", and add cards with Place where they need
 * more.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "game/GameFixture.h"
#include "game/GameStateMain.h"
#include "ui/BtnClick.h"
#include "ui/MainUI.h"
#include "ui/MoveSoliderShow.h"

namespace gametest {
namespace {

class BoardInputTest : public GameTest {
 protected:
  GameStateMain& MainState() { return *static_cast<GameStateMain*>(G().GetState(Game::GAME_STATE_MAIN)); }
  MoveSoliderShow& Label() { return *G().mainUI->moveShow.get(); }
  // Reads the first unit of the cell, so the cell must hold a card: at(0) throws on an empty one.
  engine::Color BodyColour(const std::string& key) { return CellOf(key).soldiers.at(0)->myMaterial->material.color; }
  bool DeleteLit() { return G().particDelectCard->activeSelf(); }
  // Compares positions exactly, so a returned squad must be set back on its cell, not merely near
  // it.
  bool SquadHome(const std::string& key) { return CellOf(key).cdParent->position() == CellOf(key).node()->position(); }
};

TEST_F(BoardInputTest, PressAndReleaseOnOneCellChangesNothingAndClearsTheHighlights) {
  // "gezi_9" gets the same card as "gezi_3", which makes it the other cell that lights up during
  // the press.
  Place({{"gezi_9", "dao_1"}});
  Press(ScreenOf("gezi_3"));
  EXPECT_TRUE(MainState().isChoice);
  EXPECT_EQ(MainState().moveCardKey, "gezi_3");
  EXPECT_TRUE(CellOf("gezi_3").selfParticle->activeSelf());
  EXPECT_TRUE(CellOf("gezi_9").otherParticle->activeSelf());
  EXPECT_EQ(Label().cardId, "dao_1");
  EXPECT_TRUE(DeleteLit()) << "a soldier card picked up lights the delete zone";
  Release();
  EXPECT_EQ(CardOn("gezi_3"), "dao_1");
  EXPECT_EQ(CardOn("gezi_9"), "dao_1") << "no merge with itself, and no other cell touched";
  EXPECT_FALSE(CellOf("gezi_3").selfParticle->activeSelf());
  EXPECT_FALSE(CellOf("gezi_9").otherParticle->activeSelf());
  EXPECT_FALSE(MainState().isChoice);
  EXPECT_EQ(MainState().moveCardKey, "empty");
  EXPECT_EQ(Label().cardId, "empty");
  EXPECT_FALSE(DeleteLit());
}

TEST_F(BoardInputTest, ASoldierOverTheDeleteZoneTurnsRedBackWhiteOverACellAndSellsOnRelease) {
  // Taken before the press, because the tint multiplies the unit's own colour and must later come
  // off without a trace.
  const engine::Color own = BodyColour("gezi_3");
  Press(ScreenOf("gezi_3"));
  MoveTo(ScreenOf("delectCard"));
  EXPECT_EQ(BodyColour("gezi_3"), own * engine::Color::Red());
  EXPECT_FALSE(SquadHome("gezi_3")) << "the squad follows the finger";
  // The drag moves the squad across the ground only; its height stays that of the cell.
  EXPECT_NEAR(CellOf("gezi_3").cdParent->position().y, CellOf("gezi_3").node()->position().y, 1e-5);
  MoveTo(ScreenOf("gezi_10"));
  EXPECT_EQ(BodyColour("gezi_3"), own);
  MoveTo(ScreenOf("delectCard"));
  CellOf("gezi_3").runTime = 0;  // no idle income in the frames that count the sale
  // Read while the squad is still held, so the difference after the release is the sale price
  // alone, 100 for "dao_1".
  const int gold = Profile().gold;
  Release();
  EXPECT_EQ(CardOn("gezi_3"), "empty");
  EXPECT_EQ(Profile().gold, gold + 100);
  EXPECT_FALSE(DeleteLit());
}

TEST_F(BoardInputTest, AHeroIsNeitherTintedNorSoldAndGoesBackToItsCell) {
  Place({{"gezi_9", "hero_blade"}});
  const engine::Color own = BodyColour("gezi_9");
  Press(ScreenOf("gezi_9"));
  EXPECT_FALSE(DeleteLit());
  MoveTo(ScreenOf("delectCard"));
  EXPECT_EQ(BodyColour("gezi_9"), own);
  // The release happens over the delete zone, yet the hero stays in the profile and its squad
  // returns.
  Release();
  EXPECT_EQ(CardOn("gezi_9"), "hero_blade");
  EXPECT_TRUE(SquadHome("gezi_9"));
}

TEST_F(BoardInputTest, DropsOnALockedCellOrOffTheBoardReturnTheCard) {
  Drag("gezi_3", "gezi_0");
  EXPECT_EQ(CardOn("gezi_3"), "dao_1");
  // The locked target must stay empty in the profile too, not just look empty on the board.
  EXPECT_EQ(CardOn("gezi_0"), "empty");
  EXPECT_TRUE(SquadHome("gezi_3"));
  // The ground between the armies is no cell either.
  engine::Vec2 field = ScreenOf("delectCard") + engine::Vec2{0, 60};
  Press(ScreenOf("gezi_3"));
  MoveTo(field);
  Release();
  EXPECT_EQ(CardOn("gezi_3"), "dao_1");
  EXPECT_TRUE(SquadHome("gezi_3"));
}

// An empty cell can be picked up as well; the release swaps the contents of the two cells, so the
// card travels against the direction of the drag.
TEST_F(BoardInputTest, DraggingAnEmptyCellOntoACardMovesTheCardThere) {
  Press(ScreenOf("gezi_10"));
  EXPECT_TRUE(MainState().isChoice);
  EXPECT_EQ(Label().cardId, "empty");
  MoveTo(ScreenOf("gezi_3"));
  Release();
  EXPECT_EQ(CardOn("gezi_10"), "dao_1");
  EXPECT_EQ(CardOn("gezi_3"), "empty");
}

TEST_F(BoardInputTest, NothingIsPickedUpFromALockedCell) {
  // The case depends on this cell being locked at the starting level.
  ASSERT_TRUE(CellOf("gezi_0").locked);
  Press(ScreenOf("gezi_0"));
  EXPECT_FALSE(MainState().isChoice);
  EXPECT_EQ(Label().cardId, "empty");
  EXPECT_FALSE(DeleteLit());
  // Dropped onto a card, a drag from the locked cell would swap the card into it.
  MoveTo(ScreenOf("gezi_3"));
  Release();
  EXPECT_EQ(CardOn("gezi_3"), "dao_1");
  EXPECT_EQ(CardOn("gezi_0"), "empty");
  EXPECT_TRUE(SquadHome("gezi_3"));
}

TEST_F(BoardInputTest, APressThatBeginsOnAButtonNeverDrags) {
  // Put the hero button right over gezi_3, so the cell lies beneath the press.
  engine::Vec2 cell = ScreenOf("gezi_3");
  engine::UIRect* button = G().mainUI->btnHero->node()->GetComponent<engine::UIRect>();
  ASSERT_NE(button, nullptr);
  float scale = button->rootCanvas()->ScaleFactor();
  // The distance is in screen pixels but anchoredPosition is in canvas units, hence the division:
  // at a scale of 2, 60 pixels are 30 units.
  button->SetAnchoredPosition(button->anchoredPosition() + (cell - button->ScreenCenter()) / scale);
  Frames(1);
  // Proves that the button really covers the cell; otherwise the press below would test nothing.
  ASSERT_TRUE(scene->System<engine::EventSystem>().IsPointerOverUI(cell));
  Press(cell);
  EXPECT_FALSE(MainState().isChoice);
  EXPECT_FALSE(CellOf("gezi_3").selfParticle->activeSelf());
  // Moving off the button with the press held must not start a drag late.
  MoveTo(ScreenOf("gezi_10"));
  Release();
  EXPECT_EQ(CardOn("gezi_3"), "dao_1");
  EXPECT_EQ(CardOn("gezi_10"), "empty");
}

TEST_F(BoardInputTest, TheLabelShowsOneToThreeStarsThenTheLevelNumber) {
  // "gezi_3" keeps its starting "dao_1", so the four cells hold levels 1 to 4.
  Place({{"gezi_9", "dao_2"}, {"gezi_10", "dao_3"}, {"gezi_11", "dao_4"}});
  struct Case {
    const char* cell;
    bool s1, s2, s3, more;
    const char* number;
  };
  // Exactly one star object is on in each case: Star1 to Star3 for levels 1 to 3, then moreStar.
  // The number text is filled in for every level, even where stars show it.
  for (const Case& c :
       {Case{"gezi_3", true, false, false, false, "1"}, Case{"gezi_9", false, true, false, false, "2"},
        Case{"gezi_10", false, false, true, false, "3"}, Case{"gezi_11", false, false, false, true, "4"}}) {
    Press(ScreenOf(c.cell));
    MoveTo(ScreenOf(c.cell) + engine::Vec2{5, 5}, 1);
    EXPECT_EQ(Label().Star1->activeSelf(), c.s1) << c.cell;
    EXPECT_EQ(Label().Star2->activeSelf(), c.s2) << c.cell;
    EXPECT_EQ(Label().Star3->activeSelf(), c.s3) << c.cell;
    EXPECT_EQ(Label().moreStar->activeSelf(), c.more) << c.cell;
    EXPECT_EQ(Label().txtStar->text, c.number) << c.cell;
    // Ends this drag before the next cell is pressed.
    Release();
  }
}

}  // namespace
}  // namespace gametest
