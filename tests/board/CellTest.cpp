/*
 * Checks how board cells open, look, hold their squads, refresh and light up, and how stored cards
 * and jumping gold reach the player. Most tests place cards by cell name, trigger a refresh, a
 * click or a level change, and then inspect the cell objects. Cells are named gezi_ plus a number.
 * The starting dao_1 on gezi_3 counts as part of the board in the tests that need a full board or
 * a matching card.
 */
#include <gtest/gtest.h>

#include <set>

#include "config/DEFINE.h"
#include "engine/resources/MaterialLoader.h"
#include "game/GameFixture.h"

namespace gametest {
namespace {

class CellTest : public GameTest {
 protected:
  // Collects the names in a set, so comparisons do not depend on the order of the game's cell
  // table.
  std::set<std::string> OpenCells() {
    std::set<std::string> open;
    for (const auto& [key, cell] : G().dicSoldierBlueCard)
      if (!cell->locked) open.insert(key);
    return open;
  }
  static std::set<std::string> Cells(std::initializer_list<int> numbers) {
    std::set<std::string> s;
    for (int n : numbers) s.insert("gezi_" + std::to_string(n));
    return s;
  }
  // Writes the level directly and then runs the unlock check, which also allows moving the level
  // down, as the step from 10 to 1 does.
  void AtLevel(int level) {
    Profile().gameLevel = level;
    G().CheckUnlockCard();
  }
};

TEST_F(CellTest, UnlockGroupsFollowTheLevelAndNeverClose) {
  const auto firstGroup = Cells({2, 3, 4, 9, 10, 11, 16, 17, 18});
  EXPECT_EQ(OpenCells(), firstGroup);
  // Level 9 is the last one before the second group, so nothing may open yet. At level 10 eleven
  // cells join the first nine, making 20.
  AtLevel(9);
  EXPECT_EQ(OpenCells(), firstGroup);
  AtLevel(10);
  auto tenth = firstGroup;
  for (auto& c : Cells({1, 8, 15, 22, 23, 24, 25, 26, 5, 19, 12})) tenth.insert(c);
  EXPECT_EQ(OpenCells(), tenth);
  AtLevel(1);
  EXPECT_EQ(OpenCells(), tenth) << "lowering the level closes nothing";
  // The rows behind open last: row 5 at level 30, row 6 at level 40.
  AtLevel(30);
  // With rows of seven, 42 cells are rows 0 to 5, ending at gezi_41; row 6 brings the total to 49.
  EXPECT_EQ(OpenCells().size(), 42u);
  EXPECT_TRUE(OpenCells().count("gezi_35") && OpenCells().count("gezi_41"));
  EXPECT_FALSE(OpenCells().count("gezi_42"));
  AtLevel(40);
  EXPECT_EQ(OpenCells().size(), 49u);
}

TEST_F(CellTest, AnOpenedCellTakesTheUnlockedLook) {
  auto unlocked = engine::MaterialLoader::Load(Card::kUnlockMaterial);
  // Must stop the test on failure, because the lines below dereference the optional. gezi_0 is
  // outside the first group and so still locked, while gezi_3 is open from the start.
  ASSERT_TRUE(unlocked.has_value());
  engine::Color lockedColor = CellOf("gezi_0").cardRenderer->material.color;
  EXPECT_NE(lockedColor, unlocked->color);
  EXPECT_EQ(CellOf("gezi_3").cardRenderer->material.color, unlocked->color);
}

TEST_F(CellTest, SquadsStandInTheirFormationAndFourSixOrEightOnTheCentre) {
  struct Case {
    std::string card;
    int units;
    bool centred;
  };
  // dao_1..dao_6 carry 1, 2, 3, 5, 7 and 9 units; no card has 4, 6 or 8.
  for (const Case& c :
       {Case{"dao_1", 1, false}, Case{"dao_2", 2, false}, Case{"dao_4", 5, false}, Case{"dao_6", 9, false}}) {
    Place({{"gezi_10", c.card}});
    Card& cell = CellOf("gezi_10");
    ASSERT_EQ(cell.soldiers.size(), static_cast<size_t>(c.units)) << c.card;
    auto offsets = DEFINE::CardOffsets(c.units);
    // On a player's cell the formation closes up by the board fit so the squad stays on its tile.
    for (int i = 0; i < c.units; ++i) {
      // Each unit stands at the cell position plus its formation offset, scaled by the fit for
      // that squad size. For dao_4 this is five offsets, each multiplied by BoardFit(5).
      engine::Vec3 expected = cell.node()->position() + offsets[static_cast<size_t>(i)] * Card::BoardFit(c.units);
      engine::Vec3 at = cell.soldiers[static_cast<size_t>(i)]->node()->position();
      EXPECT_NEAR(at.x, expected.x, 1e-4) << c.card << " unit " << i;
      EXPECT_NEAR(at.z, expected.z, 1e-4) << c.card << " unit " << i;
    }
  }
  // Asks GetGeziPos directly, since no card carries these numbers of units. Each index gives the
  // cell's own position, so such a squad would stand on one spot.
  for (int total : {4, 6, 8, 10})
    for (int i = 0; i < total; ++i) {
      engine::Vec3 p = CellOf("gezi_10").GetGeziPos(total, i);
      EXPECT_EQ(p, CellOf("gezi_10").node()->position()) << total << "/" << i;
    }
}

TEST_F(CellTest, ARefreshWithoutChangeKeepsTheModelsAndPutsTheHolderBack) {
  Card& cell = CellOf("gezi_3");
  ASSERT_EQ(cell.soldiers.size(), 1u);
  // The address is kept to tell a model that stayed from one that was rebuilt; a rebuilt one would
  // also lose the tint applied next.
  BasicSoldier* unit = cell.soldiers[0].get();
  cell.SetSoldierColor(engine::Color::Red());
  engine::Color tinted = unit->myMaterial->material.color;
  // Moves the holder off its cell, as if it were being dragged, so the refresh has something to
  // put back.
  cell.cdParent->SetPosition(cell.node()->position() + engine::Vec3{3, 0, 2});
  Place({{"gezi_4", "dao_2"}});  // another cell changes; every cell refreshes
  ASSERT_EQ(cell.soldiers.size(), 1u);
  EXPECT_EQ(cell.soldiers[0].get(), unit);
  EXPECT_EQ(unit->myMaterial->material.color, tinted);
  EXPECT_EQ(cell.cdParent->position(), cell.node()->position());
}

TEST_F(CellTest, StoredCardsWaitForAFreeCellAndFlowIntoFreedOnes) {
  Place({{"gezi_2", "dao_1"},
         {"gezi_4", "dao_1"},
         {"gezi_9", "dao_1"},
         {"gezi_10", "dao_1"},
         {"gezi_11", "dao_1"},
         {"gezi_16", "dao_1"},
         {"gezi_17", "dao_1"},
         {"gezi_18", "dao_2"}});
  // Precondition: the eight placed cards and the dao_1 on gezi_3 leave no free cell, so whatever
  // is stored next has to wait.
  ASSERT_EQ(G().GetNewCardKey(), "empty");
  Profile().AddSoldierStore("dun_1");
  Profile().AddSoldierStore("qiang_1");
  G().RushCards();
  EXPECT_EQ(Profile().playerVo.soldierAdd.size(), 2u) << "no free cell, so both stay stored";
  // Stored cards leave in the order they came: dun_1 takes gezi_10 now, and qiang_1 stays until
  // the merge empties gezi_2.
  G().OnCardDelect("gezi_10");  // selling frees a cell: the oldest stored card takes it
  EXPECT_EQ(CardOn("gezi_10"), "dun_1");
  EXPECT_EQ(Profile().playerVo.soldierAdd, std::vector<std::string>{"qiang_1"});
  G().OnCardHeCheng("gezi_2", "gezi_4");  // a merge frees gezi_2
  EXPECT_EQ(CardOn("gezi_4"), "dao_2");
  EXPECT_EQ(CardOn("gezi_2"), "qiang_1");
  EXPECT_TRUE(Profile().playerVo.soldierAdd.empty());
}

TEST_F(CellTest, ClickHighlightsThePressedCellAndOthersWithTheSameCard) {
  Place({{"gezi_2", "dao_1"}, {"gezi_4", "dao_2"}});
  // Returns two flags for a cell: the highlight of the pressed cell first, then the one for other
  // cells with the same card. gezi_3 and gezi_2 both hold dao_1, so pressing gezi_3 gives (true,
  // false) there and (false, true) on gezi_2.
  auto lit = [this](const std::string& key) {
    Card& c = CellOf(key);
    return std::make_pair(c.selfParticle->activeSelf(), c.otherParticle->activeSelf());
  };
  G().OnCardClick(&CellOf("gezi_3"));
  EXPECT_EQ(lit("gezi_3"), std::make_pair(true, false));
  EXPECT_EQ(lit("gezi_2"), std::make_pair(false, true));
  EXPECT_EQ(lit("gezi_4"), std::make_pair(false, false));
  EXPECT_EQ(lit("gezi_9"), std::make_pair(false, false)) << "empty cells never light up";
  // A refresh turns the highlights off again.
  G().RushCards();
  for (auto key : {"gezi_2", "gezi_3", "gezi_4"}) EXPECT_EQ(lit(key), std::make_pair(false, false)) << key;
  G().OnCardClick(&CellOf("gezi_9"));  // an empty cell lights nothing, not even other empty ones
  for (auto key : {"gezi_9", "gezi_10", "gezi_3"}) EXPECT_EQ(lit(key), std::make_pair(false, false)) << key;
}

TEST_F(CellTest, JumpingGoldCreditsOnceAndCountsTowardsTheBattleAndFlightValues) {
  G().SetState(Game::GAME_STATE_SHOP);  // no idle income meanwhile
  Frames(1);
  // The three counters are read before the jump, so each must grow by exactly 37.
  const int gold = Profile().gold;
  const int battle = G().battleGold;
  const int shown = G().flyShowValue;
  G().ShowJumpGold({360, 640, 0}, 37);
  EXPECT_EQ(Profile().gold, gold + 37);
  EXPECT_EQ(G().battleGold, battle + 37);
  EXPECT_EQ(G().flyShowValue, shown + 37);
  Wait(2);  // the figure rises, fades and goes back to its pool without paying again
  EXPECT_EQ(Profile().gold, gold + 37);
}

}  // namespace
}  // namespace gametest
