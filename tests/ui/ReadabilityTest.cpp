// What a new player must be able to read on the board and the main screen at a phone's sizes:
// money figures on one line inside their boxes, squads inside their cells, each card's level and
// each locked group's opening level, and a drag label that leaves the target in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/CardLevelUI.h"
#include "config/DEFINE.h"
#include "config/GameDateManager.h"
#include "engine/log/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PortraitViewport.h"
#include "engine/ui/UIRect.h"
#include "ui/MainUI.h"
#include "ui/MoveSoliderShow.h"
#include "ui/ScreenFixture.h"

namespace uitest {
namespace {

// Measures what is drawn, mostly in screen pixels, and compares rectangles. Widgets give theirs
// through RectOf, text is measured with the font library at its drawn size, and board cells are
// projected through the main camera, so that interface and board share one pixel space in which y
// grows upward. Footprint is the exception: it works in world units relative to a cell. UseScreen
// has to run before rectangles are read for a size, because it also steps the frame in which the
// layout adapts.
struct ScreenSize {
  float w, h;
};
// Both have the same 9:16 shape and the second is half as large, so it shows whether text and
// marks survive shrinking.
constexpr ScreenSize kPhoneSizes[] = {{720, 1280}, {360, 640}};

class ReadabilityTest : public ScreenTest {
 protected:
  MainUI& Main() { return *G().mainUI.get(); }
  void UseScreen(ScreenSize s) {
    scene->SetScreenSize({s.w, s.h});
    Frames(1);  // the layout follows the screen
  }
  static engine::Rect RectOf(engine::Node* n) { return n->GetComponent<engine::UIRect>()->ScreenRect(); }
  // Width in pixels of one line of the label's text at the size it is drawn.
  int LineWidth(engine::Text& label, const std::string& text) {
    auto* rect = label.node()->GetComponent<engine::UIRect>();
    // Screen pixels per layout unit. A label 40 units high that is drawn 20 pixels high gives 0.5,
    // so a font size of 30 is measured at 15 pixels; the result never goes below 4.
    float pxPerUnit = rect->ScreenRect().height / rect->LocalRect().height;
    int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * pxPerUnit)));
    int w = 0, h = 0;
    EXPECT_TRUE(fonts.Measure(text, px, label.bold, w, h));
    return w;
  }
  // Where a world point lands on screen.
  engine::Vec2 Project(engine::Vec3 world) {
    engine::Vec3 p = engine::Camera::Main(*scene)->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A cell's tile top on screen: its width where the level mark stands, from its front edge up
  // to its back edge.
  engine::Rect CellOnScreen(const std::string& key) {
    engine::Vec3 c = CellOf(key).node()->position();
    // The sides are projected at the depth of the level mark, because in a perspective view the
    // on-screen width of a tile changes with depth. 0.83 is half the tile's width of 1.66.
    const float z = CardLevelUI::kOffset.z;
    engine::Vec2 left = Project(c + engine::Vec3{-0.83f, 0.1f, z}), right = Project(c + engine::Vec3{0.83f, 0.1f, z});
    engine::Vec2 front = Project(c + engine::Vec3{0, 0.1f, -0.83f}), back = Project(c + engine::Vec3{0, 0.1f, 0.83f});
    return {left.x, front.y, right.x - left.x, back.y - front.y};
  }
  // The squad's footprint on the ground (x and z of every mesh corner), relative to its cell.
  engine::Rect Footprint(const std::string& key) {
    Card& cell = CellOf(key);
    // The limits start inverted, so the first corner replaces all four of them.
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    for (auto& unit : cell.soldiers) {
      std::vector<engine::MeshRenderer*> meshes;
      unit->node()->GetComponentsInChildren<engine::MeshRenderer>(meshes, false);
      for (engine::MeshRenderer* m : meshes) {
        // Hidden meshes take no room, and a billboard turns towards the camera, so it has no fixed
        // outline on the ground.
        if (!m->node()->ActiveInScene() || m->shape == engine::MeshShape::Billboard) continue;
        engine::Mat4 w = m->node()->LocalToWorld();
        engine::Vec3 h = m->size * 0.5f;
        // The three low bits of i choose the sign on each axis and so visit the eight corners of
        // the box: i = 5, binary 101, takes +x, -y and +z.
        for (int i = 0; i < 8; ++i) {
          engine::Vec3 corner = m->offset + engine::Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
          engine::Vec3 p = w.MultiplyPoint(corner) - cell.node()->position();
          x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
        }
      }
    }
    // The rectangle's y and height hold the z range here, so for callers y is the front edge and y
    // + height the back edge.
    return {x0, z0, x1 - x0, z1 - z0};
  }
  engine::FontLibrary fonts;
};

TEST_F(ReadabilityTest, MoneyFiguresFitTheirBoxesOnOneLine) {
  ASSERT_TRUE(fonts.Ready()) << fonts.error();
  // The widest short money texts (a value just under a unit reads 1000.00 of the one below).
  const char* figures[] = {"1000.00k", "1000.00m", "888.89m", "100.00k", "2.15g"};
  for (ScreenSize size : kPhoneSizes) {
    UseScreen(size);
    struct Box {
      engine::Text* label;
      engine::Node* icon;
      engine::Node* plus;
    } boxes[] = {{Main().txtGold.get(), Main().goldIcon->node(), Main().btnAddGold->node()},
                 {Main().txtDiamond.get(), Main().txtDiamond->node()->parent()->FindChild("diamondIcon"),
                  Main().btnAddDdamond->node()}};
    for (const Box& b : boxes) {
      ASSERT_NE(b.icon, nullptr);
      engine::Rect box = RectOf(b.label->node());
      // The box width is cut down to whole pixels, so a text that passes fits entirely.
      for (const char* f : figures)
        EXPECT_LE(LineWidth(*b.label, f), static_cast<int>(box.width))
            << b.label->node()->name() << " " << f << " at " << size.w << "x" << size.h;
      EXPECT_FALSE(box.Overlaps(RectOf(b.plus))) << b.label->node()->name() << " touches its plus button";
      EXPECT_FALSE(box.Overlaps(RectOf(b.icon))) << b.label->node()->name() << " runs under its icon";
    }
    engine::Rect price = RectOf(Main().txtNewCardCost->node());
    EXPECT_LE(LineWidth(*Main().txtNewCardCost.get(), "15000"), static_cast<int>(price.width)) << "the dearest price";
    engine::Node* diamondIcon = Main().txtDiamond->node()->parent()->FindChild("diamondIcon");
    EXPECT_FALSE(RectOf(Main().btnAddGold->node()).Overlaps(RectOf(Main().txtDiamond->node()->parent())));
    EXPECT_FALSE(RectOf(Main().btnAddGold->node()).Overlaps(RectOf(diamondIcon))) << "the gem sits on the plus";
    EXPECT_GE(RectOf(Main().goldIcon->node()).x, 0) << "the coin is cut by the screen edge";
  }
}

// Every squad size the cards come in, on the nine open cells.
const std::vector<std::pair<std::string, std::string>> kSquads = {
    {"gezi_2", "dao_1"},  {"gezi_3", "dao_2"},    {"gezi_4", "dao_3"},
    {"gezi_9", "dun_4"},  {"gezi_10", "qishi_5"}, {"gezi_11", "tou_6"},
    {"gezi_16", "dao_6"}, {"gezi_17", "qishi_6"}, {"gezi_18", "hero_knight"}};

TEST_F(ReadabilityTest, SquadsStandInsideTheirCellsAndFightAtFullSize) {
  Place(kSquads);
  QuietIncome();
  // A neighbour's tile begins 0.97 from a cell's centre (1.8 apart, 1.66 wide).
  for (auto& [key, id] : kSquads) {
    // The limit of 0.95 stays 0.02 inside the neighbour's edge, which lies at 1.8 - 0.83 = 0.97.
    engine::Rect f = Footprint(key);
    EXPECT_GT(f.x, -0.95f) << id << " spills to the left";
    EXPECT_LT(f.x + f.width, 0.95f) << id << " spills to the right";
    EXPECT_GT(f.y, -0.95f) << id << " spills to the front";
    EXPECT_LT(f.y + f.height, 0.95f) << id << " spills to the back";
  }
  Click("btnStartGame");  // the squads march off into the ranks and the cells hide
  Frames(2);
  ASSERT_TRUE(G().IsState(Game::GAME_STATE_PLAYING));
  for (auto& [key, id] : kSquads)
    for (auto& unit : CellOf(key).soldiers) {
      // The handles are read from the cells again after the start: the soldiers must still exist,
      // and their scale must now be the one in their record, whatever size they had on the board.
      ASSERT_TRUE(unit);
      EXPECT_NEAR(unit->node()->localScale().x, static_cast<float>(unit->soldierVo->scale), 1e-4) << id;
    }
}

TEST_F(ReadabilityTest, EachOccupiedCellShowsItsLevelInsideTheCell) {
  Place(kSquads);
  QuietIncome();
  // Empties a cell that was just filled, so the loop below also meets a cell whose mark has to be
  // absent.
  Place({{"gezi_9", "empty"}});
  CardLevelUI* levels = scene->Find("cardLevels")->GetComponent<CardLevelUI>();
  ASSERT_NE(levels, nullptr);
  for (ScreenSize size : kPhoneSizes) {
    UseScreen(size);
    Frames(1);
    for (auto& [key, id] : kSquads) {
      const CardLevelUI::Mark* mark = levels->MarkOf(key);
      if (CardOn(key) == "empty") {
        // A cell may have no mark at all or a hidden one; both count as showing nothing.
        EXPECT_TRUE(!mark || !mark->node->ActiveInScene()) << key << " is empty";
        continue;
      }
      ASSERT_TRUE(mark && mark->node->ActiveInScene()) << key;
      int level = GameDateManager::Instance()->GetCardVo(id)->level;
      // Exactly one of the four nodes may be on. Levels 1 to 3 have their own node; a level 5 card
      // lights moreStar and writes 5 beside it.
      EXPECT_EQ(mark->stars.star1->activeSelf(), level == 1) << id;
      EXPECT_EQ(mark->stars.star2->activeSelf(), level == 2) << id;
      EXPECT_EQ(mark->stars.star3->activeSelf(), level == 3) << id;
      EXPECT_EQ(mark->stars.moreStar->activeSelf(), level > 3) << id;
      if (level > 3) {
        EXPECT_EQ(mark->stars.number->text, std::to_string(level));
      }
      engine::Rect m = RectOf(mark->node.get()), cell = CellOnScreen(key);
      // Sideways the whole mark must stay within the cell, with one pixel allowed for rounding.
      // Vertically only its centre is held, so the mark may reach over the front or back edge.
      EXPECT_GE(m.x, cell.x - 1) << key << " mark leaves its cell at " << size.w;
      EXPECT_LE(m.x + m.width, cell.x + cell.width + 1) << key << " mark leaves its cell at " << size.w;
      EXPECT_GE(m.Center().y, cell.y) << key << " mark below its cell";
      EXPECT_LE(m.Center().y, cell.y + cell.height) << key << " mark above its cell";
      if (level > 3) {
        int w = 0, h = 0;
        auto* number = mark->stars.number.get();
        // Same ratio of drawn height to layout height as in LineWidth, so the number is measured
        // at the size the player sees.
        float px = RectOf(number->node()).height / number->node()->GetComponent<engine::UIRect>()->LocalRect().height;
        ASSERT_TRUE(fonts.Measure(
            number->text, static_cast<int>(std::lround(static_cast<float>(number->fontSize) * px)), true, w, h));
        EXPECT_GE(h, 10) << "the level number is large enough to read at " << size.w;
      }
    }
  }
  // A merge changes the card on a cell: its mark follows.
  Place({{"gezi_2", "dao_2"}});
  Frames(1);
  EXPECT_TRUE(levels->MarkOf("gezi_2")->stars.star2->activeSelf());
  EXPECT_FALSE(levels->MarkOf("gezi_2")->stars.star1->activeSelf());
}

TEST_F(ReadabilityTest, ACardWithoutARecordShowsNoLevelAndLogsNothingEachFrame) {
  Place({{"gezi_2", "nosuch_9"}});
  // Capturing starts after the card is placed, so only lookups made during the next 30 frames
  // count. A lookup repeated each frame would show up here.
  engine::LogCapture log;
  Frames(30);
  const CardLevelUI::Mark* mark = scene->Find("cardLevels")->GetComponent<CardLevelUI>()->MarkOf("gezi_2");
  EXPECT_TRUE(!mark || !mark->node->ActiveInScene());
  EXPECT_FALSE(log.ContainsSubstring("GetCardVo")) << "the marks ask for records only when a card changes";
}

TEST_F(ReadabilityTest, LockedGroupsShowTheLevelThatOpensThem) {
  auto lockOf = [&](const std::string& key) { return CellOf(key).node()->FindChild("lockMark"); };
  // The group index ties the two tables together: it picks the opening level from the array and
  // the cells that this level opens.
  for (size_t group = 0; group < DEFINE::CARD_UNLOCK_LEVEL_ARR.size(); ++group) {
    int level = DEFINE::CARD_UNLOCK_LEVEL_ARR[group];
    for (const std::string& key : DEFINE::CardUnlockCells(group)) {
      engine::Node* mark = lockOf(key);
      if (level <= 1) {
        EXPECT_TRUE(!mark || !mark->ActiveInScene()) << key << " is open from the start";
        continue;
      }
      ASSERT_NE(mark, nullptr) << key;
      EXPECT_TRUE(mark->ActiveInScene()) << key;
      EXPECT_EQ(mark->GetComponent<engine::MeshRenderer>()->material.mainTexture,
                "Texture/Board/lock_" + std::to_string(level))
          << key;
    }
  }
  // Level 10 is enough for group 1 but not for group 2. The check is called by hand because the
  // level is written straight into the profile.
  Profile().gameLevel = 10;
  G().CheckUnlockCard();
  for (const std::string& key : DEFINE::CardUnlockCells(1)) EXPECT_FALSE(lockOf(key)->ActiveInScene()) << key;
  for (const std::string& key : DEFINE::CardUnlockCells(2)) EXPECT_TRUE(lockOf(key)->ActiveInScene()) << key;
}

TEST_F(ReadabilityTest, TheDragLabelRidesAboveThePointer) {
  MoveSoliderShow& label = *Main().moveShow.get();
  for (ScreenSize size : kPhoneSizes) {
    UseScreen(size);
    // Holding the button down on an occupied cell starts the drag; it stays down across all three
    // targets, so the label is followed through one continuous drag.
    Press(ScreenOf("gezi_3"));
    for (const char* target : {"gezi_10", "gezi_17", "delectCard"}) {
      engine::Vec2 pointer = ScreenOf(target);
      MoveTo(pointer);
      engine::Rect r = RectOf(label.node());
      // r.y is the label's lower edge, so the whole label is above the pointer and not just its
      // centre.
      EXPECT_GT(r.y, pointer.y) << "over " << target << " at " << size.w;
      EXPECT_NEAR(r.Center().x, pointer.x, 1.0f) << target;
      EXPECT_LE(r.y + r.height, size.h) << "still on screen";
    }
    MoveTo(ScreenOf("gezi_3"));  // put it back rather than sell it
    Release();
  }
}

TEST(PortraitViewport, ALandscapeScreenGetsACentredPortraitColumn) {
  struct Case {
    engine::Vec2 output;
    engine::Rect expected;
  } cases[] = {
      {{720, 1280}, {0, 0, 720, 1280}},
      {{360, 640}, {0, 0, 360, 640}},
      {{1080, 2340}, {0, 0, 1080, 2340}},  // a tall phone keeps the whole screen
      {{1280, 720}, {437, 0, 405, 720}},
      {{1000, 1000}, {218, 0, 563, 1000}},
      {{0, 0}, {0, 0, 0, 0}},
  };
  // For 1280x720 the column is 720 * 9 / 16 = 405 wide, and (1280 - 405) / 2 = 437.5 becomes 437.
  // For 1000x1000 the width 562.5 becomes 563 and the left edge 218.5 becomes 218. An empty output
  // gives an empty rectangle.
  for (const Case& c : cases) {
    engine::Rect r = engine::PortraitViewport(c.output);
    EXPECT_EQ(r.x, c.expected.x) << c.output.x << "x" << c.output.y;
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width) << c.output.x << "x" << c.output.y;
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST_F(ReadabilityTest, TheBuyAndStartButtonsNeverCoverTheBoard) {
  // A landscape window is played in its centred column, so the third size is 405x720, a little
  // over half the height of the first.
  const ScreenSize landscape{engine::PortraitViewport({1280, 720}).width, 720};
  for (ScreenSize size : {kPhoneSizes[0], kPhoneSizes[1], landscape}) {
    UseScreen(size);
    // Runs over cells 0 to 48, locked ones included, since a button must not hide those either.
    for (int i = 0; i < 49; ++i) {
      std::string key = "gezi_" + std::to_string(i);
      engine::Vec3 c = CellOf(key).node()->position();
      engine::Vec2 nearLeft = Project(c + engine::Vec3{-0.83f, 0.1f, -0.83f});
      engine::Vec2 nearRight = Project(c + engine::Vec3{0.83f, 0.1f, -0.83f});
      engine::Vec2 far = Project(c + engine::Vec3{0, 0.1f, 0.83f});
      // Built on the full near edge. Perspective narrows the far edge, so the rectangle is at
      // least as wide as the tile looks and the overlap test errs on the strict side.
      engine::Rect tile{nearLeft.x, nearLeft.y, nearRight.x - nearLeft.x, far.y - nearLeft.y};
      for (auto* button : {Main().btnGetNewCard->node(), Main().btnStartGame->node()})
        EXPECT_FALSE(RectOf(button).Overlaps(tile))
            << button->name() << " over " << key << " at " << size.w << "x" << size.h;
    }
  }
}

}  // namespace
}  // namespace uitest
