// The hero screen through the buttons a player presses: the rows' order, the cards and gold an
// upgrade takes (tested at the press), sending a hero to the board and back, the locks, and the
// models that go when the screen closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "battle/HeroUpgradeUI.h"
#include "battle/SkillInfoBar.h"
#include "battle/UpgradeItem.h"
#include "board/ShowModelCard.h"
#include "config/GameDateManager.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/storage/SaveStore.h"
#include "ui/MyBar.h"
#include "ui/ScreenFixture.h"

namespace {

// The tests prepare the profile, open the screen and press its buttons. Row and ClickOnRow work on
// the screen's own rows, so Open has to run first. A press looks at the profile as it is at that
// moment, while ResetItems is called where a row's look must catch up with a change made behind
// it.
class HeroScreenTest : public uitest::ScreenTest {
 protected:
  HeroUpgradeUI& Screen() { return *G().heroUpgradeUI.get(); }
  void Open() {
    Click("btnHero");
    Frames(2);
  }
  // A missing hero records a failure without stopping the test, and the first row stands in
  // because a reference has to be returned; the list must therefore hold at least one row.
  UpgradeItem& Row(const std::string& heroId) {
    for (auto& h : Screen().items)
      if (h && h->heroId == heroId) return *h.get();
    ADD_FAILURE() << "no row for " << heroId;
    return *Screen().items.front().get();
  }
  // Scrolls the row into view before pressing one of its buttons.
  void ClickOnRow(UpgradeItem& row, const engine::Handle<BtnClick>& button) {
    engine::ScrollView* list = Screen().heroList.get();
    // Anchored positions go negative down the list, so the sign is turned to get the row's
    // distance from the top.
    float rowY = -row.node()->GetComponent<engine::UIRect>()->anchoredPosition().y;
    // The span is how far the content reaches beyond the viewport. When everything fits it is zero
    // or less, and the scroll is skipped, which also avoids dividing by zero.
    float span = list->ContentBounds().height - list->ViewportRect().height;
    // Position 1 is the top of the list and 0 the bottom. A row 300 down with a span of 600 gives
    // 1 - 0.5 = 0.5; rows further down than the span are clamped to 0, the end of the list.
    if (span > 0) list->SetNormalizedPosition({0, 1 - std::clamp(rowY / span, 0.0f, 1.0f)});
    // Gives the list a frame at its new position before the button is pressed.
    Frames(1);
    Click(button.get());
  }
  // Zero cards is a useful case: the hero is owned but has nothing to spend on an upgrade.
  void Own(const std::string& heroId, int cards) {
    Profile().UnLockHero(heroId);
    Profile().AddHeroPrice(heroId, cards);
  }
  // The stored player record as text, or an empty string when none has been saved, so a search in
  // it simply finds nothing.
  std::string Saved() { return ProfileStorage::Saves().Get("playerVo").value_or(""); }
  static std::string BarText(UpgradeItem& row) { return row.barPrice->txtValue->text; }
};

TEST_F(HeroScreenTest, RowsFollowTheListOrderRuleForEveryCount) {
  // Each position in turn sends the row standing there to the end.
  std::vector<std::vector<size_t>> expected = {{0},          {1, 0},          {1, 0, 2},
                                               {1, 3, 2, 0}, {1, 3, 0, 4, 2}, {1, 3, 5, 2, 0, 4}};
  // For three rows: 0 1 2 becomes 1 2 0 at the first position, then 1 0 2 when the second sends
  // row 2 to the end, and the third position moves the last row onto itself.
  for (size_t n = 1; n <= expected.size(); ++n) EXPECT_EQ(HeroUpgradeUI::RowOrder(n), expected[n - 1]) << n;

  Open();
  ASSERT_TRUE(Shown(G().heroUpgradeUI));
  const auto& heroes = GameDateManager::Instance()->GetHeroList();
  ASSERT_EQ(Screen().items.size(), heroes.size());
  engine::Node* content = Screen().heroList->content.get();
  // Maps a row's place on the screen to its hero's index in the configured list.
  auto order = HeroUpgradeUI::RowOrder(heroes.size());
  // Starts above any real row so that the first comparison passes. Screen y grows upwards, so each
  // lower row has a smaller value.
  float lastY = 1e9f;
  for (size_t i = 0; i < order.size(); ++i) {
    engine::Node* row = content->GetChild(i);
    EXPECT_EQ(row->GetComponent<UpgradeItem>()->heroId, heroes[order[i]]) << i;
    float y = row->GetComponent<engine::UIRect>()->ScreenRect().y;
    EXPECT_LT(y, lastY) << "row " << i << " stands below the one before";
    lastY = y;
  }
}

TEST_F(HeroScreenTest, UpgradeNeedsTheNextLevelsCardsAndTakesThisLevelsPrice) {
  // Shipped heroes: 2 cards and 2000 gold at level 1, each level 1 card and 1500 gold more.
  Own("hero_blade", 2);
  Profile().gold = 10000;
  Open();
  UpgradeItem& row = Row("hero_blade");
  // The bar and the marker measure the cards against this level's price of 2, while the press asks
  // for the next level's 3. Two cards therefore fill the bar and show the marker, yet the press
  // below is refused.
  EXPECT_EQ(BarText(row), "2/2");
  EXPECT_TRUE(row.imgUp->activeSelf()) << "enough cards for the marker";
  EXPECT_EQ(row.txtGold->text, "2.00k");
  ClickOnRow(row, row.btnUpgrade);
  EXPECT_EQ(Tips().back(), UpgradeItem::kTipCannotUpgrade) << "level 2 needs 3 cards";
  EXPECT_EQ(Profile().GetHeroLevel("hero_blade"), 1);
  EXPECT_EQ(Profile().gold, 10000);

  Profile().AddHeroPrice("hero_blade", 1);
  // With the third card the press goes through and takes level 1's price: 3 - 2 = 1 card and 10000
  // - 2000 = 8000 gold are left. The row then shows level 2's figures, 3 cards and 2000 + 1500 =
  // 3500 gold.
  ClickOnRow(row, row.btnUpgrade);
  EXPECT_EQ(Profile().GetHeroLevel("hero_blade"), 2);
  EXPECT_EQ(Profile().GetHeroPrice("hero_blade"), 1) << "this level's price of 2 is taken";
  EXPECT_EQ(Profile().gold, 8000);
  EXPECT_EQ(row.txtLevel->text, "2");
  EXPECT_EQ(BarText(row), "1/3");
  EXPECT_FALSE(row.imgUp->activeSelf());
  EXPECT_EQ(row.txtGold->text, "3.50k");
  EXPECT_NE(Saved().find("\"level\":2"), std::string::npos) << "the upgrade reached the record";
}

TEST_F(HeroScreenTest, UpgradeIsRefusedAtThePressWithoutGoldOwnershipOrRoomToGrow) {
  Own("hero_knight", 50);
  Profile().gold = 10000;
  Open();
  UpgradeItem& knight = Row("hero_knight");
  // This flag was worked out when the row was filled, with 10000 gold in hand, so it goes stale
  // once the gold changes.
  EXPECT_TRUE(knight.canup);
  // The gold goes after the row was filled: the press finds it missing and changes nothing.
  Profile().gold = 1999;
  // 1999 is one short of the level 1 price and 50 cards are more than enough, so only the gold can
  // be the cause of the refusal.
  ClickOnRow(knight, knight.btnUpgrade);
  EXPECT_EQ(Tips().back(), UpgradeItem::kTipCannotUpgrade);
  EXPECT_EQ(Profile().GetHeroLevel("hero_knight"), 1);
  EXPECT_EQ(Profile().GetHeroPrice("hero_knight"), 50);
  EXPECT_EQ(Profile().gold, 1999);

  // A hero nobody owns has no cards to take, whatever the gold.
  Profile().gold = 100000;
  // The list has a row for a hero who is not owned, and its button can be pressed; the press must
  // neither unlock the hero nor take gold.
  UpgradeItem& sage = Row("hero_sage");
  ClickOnRow(sage, sage.btnUpgrade);
  EXPECT_FALSE(Profile().HasHero("hero_sage"));
  EXPECT_EQ(Profile().gold, 100000);

  // At its level cap a hero stays there.
  auto limit = GameDateManager::Instance()->GetSoldierVo("hero_knight")->limite_level;
  // Adds limit - 1 levels to level 1 directly in the player's data, past the upgrade's own checks.
  // The knight reference is used again after ResetItems, so the test relies on rows being refilled
  // and not replaced.
  Profile().playerVo.AddHeroLevel("hero_knight", limit - 1);
  Screen().ResetItems();
  ClickOnRow(knight, knight.btnUpgrade);
  EXPECT_EQ(Tips().back(), UpgradeItem::kTipCannotUpgrade);
  EXPECT_EQ(Profile().GetHeroLevel("hero_knight"), limit);
}

TEST_F(HeroScreenTest, FightPutsAnOwnedUnlockedHeroOnTheBoardAndRecallTakesItOff) {
  Own("hero_blade", 0);
  Open();
  UpgradeItem& row = Row("hero_blade");
  EXPECT_FALSE(row.lockShow->activeSelf());
  EXPECT_TRUE(row.btnFIght->node()->activeSelf());
  EXPECT_FALSE(row.btnFree->node()->activeSelf());
  // Asked before the press, because the answer is the free cell the hero is about to take;
  // afterwards that cell is occupied.
  std::string key = G().GetNewCardKey();
  ClickOnRow(row, row.btnFIght);
  EXPECT_EQ(CardOn(key), "hero_blade");
  EXPECT_EQ(CellOf(key).cardId, "hero_blade");
  EXPECT_TRUE(G().IsHeroFight("hero_blade"));
  EXPECT_NE(Saved().find("\"" + key + "\":\"hero_blade\""), std::string::npos) << "saved with the board";
  // The two buttons trade places: an owned, unlocked hero shows the fight button while off the
  // board and the recall button while on it.
  EXPECT_FALSE(row.btnFIght->node()->activeSelf());
  EXPECT_TRUE(row.btnFree->node()->activeSelf());
  EXPECT_EQ(G().HeroFight("hero_blade"), key) << "a hero stands on one cell only";

  ClickOnRow(row, row.btnFree);
  // A vacated cell keeps its key and holds the card "empty", on the board and in the saved record
  // alike.
  EXPECT_EQ(CardOn(key), "empty");
  EXPECT_FALSE(G().IsHeroFight("hero_blade"));
  EXPECT_TRUE(row.btnFIght->node()->activeSelf());
  EXPECT_NE(Saved().find("\"" + key + "\":\"empty\""), std::string::npos);
}

TEST_F(HeroScreenTest, FightIsRefusedForLockedOrMissingHeroesAndWithoutAFreeCell) {
  Own("hero_sage", 0);  // owned, but it joins the board from level 9
  Open();
  UpgradeItem& sage = Row("hero_sage");
  EXPECT_TRUE(sage.lockShow->activeSelf());
  // The hero is owned here, so the tip can only come from the level lock.
  ClickOnRow(sage, sage.btnFIght);
  EXPECT_EQ(Tips().back(), UpgradeItem::kTipLocked);
  EXPECT_FALSE(G().IsHeroFight("hero_sage"));

  EXPECT_FALSE(sage.notOwnedShow->activeSelf()) << "the lock says it all";

  UpgradeItem& blade = Row("hero_blade");  // unlocked, not owned
  EXPECT_FALSE(blade.lockShow->activeSelf());
  EXPECT_TRUE(blade.notOwnedShow->activeSelf()) << "the row says why it cannot fight yet";
  ClickOnRow(blade, blade.btnFIght);
  EXPECT_EQ(Tips().back(), UpgradeItem::kTipNotOwned);
  EXPECT_FALSE(G().IsHeroFight("hero_blade"));

  // Ownership removes the previous reason for refusal, which leaves the full board as the only one
  // for the next press.
  Own("hero_blade", 0);
  G().heroUpgradeUI->ResetItems();
  EXPECT_FALSE(blade.notOwnedShow->activeSelf());
  FillBoard();
  ClickOnRow(blade, blade.btnFIght);
  EXPECT_EQ(Tips().back(), UpgradeItem::kTipNoVacancies);
  EXPECT_FALSE(G().IsHeroFight("hero_blade"));
}

TEST_F(HeroScreenTest, SkillPanelsShowTheAttackGainsAndAZeroBaseShowsNoGain) {
  struct Case {
    double at, one;
    const char* text;
  } cases[] = {{130, 130, "0%"}, {140.4, 130, "8%"}, {171.6, 130, "32%"}, {5, 0, "0%"}, {0, 0, "0%"}, {-1, 0, "0%"}};
  // The gain is the first value over the second as a whole percentage: 140.4 / 130 = 1.08 gives
  // "8%" and 171.6 / 130 = 1.32 gives "32%". A base of zero gives "0%" whatever the first value
  // is, negative ones included.
  for (const Case& c : cases) EXPECT_EQ(SkillInfoBar::GainText(c.at, c.one), c.text) << c.at << " over " << c.one;

  Open();
  // The hero has not been unlocked in this test: the skill panel opens for heroes the player does
  // not own as well.
  UpgradeItem& row = Row("hero_blade");
  EXPECT_FALSE(row.barActiveSkill->node()->activeSelf());
  ClickOnRow(row, row.btnActiveSkillInfo);
  ASSERT_TRUE(row.barActiveSkill->node()->activeSelf());
  EXPECT_EQ(row.barActiveSkill->txtInfo->text, GameDateManager::Instance()->GetSkillVo("skill_blink")->info);
  ASSERT_FALSE(row.barActiveSkill->txts.empty());
  // The first entry is the gain of one level: (130 + 10.4) / 130 = 1.08.
  EXPECT_EQ(row.barActiveSkill->txts[0]->text, "8%") << "hero_blade: 130 attack, 10.4 more a level";
  EXPECT_EQ(row.barActiveSkill->barSkill->txtValue->text, "1/10");
  if (const char* dir = std::getenv("MB_SHOT_DIR")) {
    engine::OffscreenRenderer frame(720, 1280);
    frame.Render(*scene);
    frame.SavePng(std::string(dir) + "/hero_skill_panel.png");
  }
  // The close button hides itself together with the panel, so both are checked.
  Click(row.btnCloseInfo.get());
  EXPECT_FALSE(row.barActiveSkill->node()->activeSelf());
  EXPECT_FALSE(row.btnCloseInfo->node()->activeSelf());
}

TEST_F(HeroScreenTest, ClosingClearsTheModelsAndReopeningFilmsThemAgain) {
  Own("hero_blade", 3);
  Open();
  // This reference is used again after the screen has closed and reopened, which works only while
  // the rows themselves survive.
  UpgradeItem& row = Row("hero_blade");
  ASSERT_TRUE(row.showModelCard);
  EXPECT_EQ(row.showModelCard->cardId, "hero_blade");
  EXPECT_FALSE(row.showModelCard->soldiers.empty());
  // The row's image and the model card share one texture, so what is filmed there appears in the
  // row.
  EXPECT_EQ(row.imgModel->texture, row.showModelCard->renderTexture);
  if (const char* dir = std::getenv("MB_SHOT_DIR")) {
    engine::OffscreenRenderer frame(720, 1280);
    Frames(2);
    frame.Render(*scene);
    frame.SavePng(std::string(dir) + "/hero_screen.png");
  }
  Click(Screen().btnClose.get());
  EXPECT_FALSE(Shown(G().heroUpgradeUI));
  // Closing empties the card's soldiers but leaves the card object in the row, ready to be filled
  // again.
  EXPECT_TRUE(row.showModelCard->soldiers.empty());
  size_t rows = Screen().items.size();
  Open();
  EXPECT_EQ(Screen().items.size(), rows) << "rows are kept for the run";
  EXPECT_FALSE(row.showModelCard->soldiers.empty());
}

}  // namespace
