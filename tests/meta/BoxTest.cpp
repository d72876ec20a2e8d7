// Reward boxes and their screens: random soldier and hero cards, the main box through the box
// button and a video, configured boxes, the summary's scroll position and the one-by-one reveal.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/GameDateManager.h"
#include "config/KeyCodes.h"
#include "core/GameUtils.h"
#include "engine/storage/PreferenceStore.h"
#include "meta/GetBoxItem.h"
#include "meta/RewardFixture.h"
#include "profile/ProfileStorage.h"
#include "services/NetworkAds.h"
#include "ui/MainUI.h"
#include "ui/MyBar.h"

namespace rewardtest {
namespace {

// Drives the reward boxes through the fixture's game, profile and screens: a test sets profile
// fields directly, grants a box by a call or a button press, then reads both the profile and the
// visible nodes. Cards and gold enter the profile when the box is granted, while the summary and
// the reveal overlay only present the resulting lines. The overlay works through those lines in
// order, so a test must let one reveal finish before it presses on to the next.
class BoxTest : public RewardTest {
 protected:
  std::string AHero() { return Profile().CanBuyHeroList().front(); }
  int VisibleTiles() {
    // Counts shown tiles rather than the list's size, because the pool keeps hidden tiles from a
    // longer summary.
    int n = 0;
    for (auto& h : Box().listBoxItem)
      if (Shown(h)) ++n;
    return n;
  }
  // Runs the reveal of the line on show to its continue button.
  void RevealLine() {
    // The wait is the sum of the screen's own phase lengths, so it follows a change to them; the
    // extra 0.1 s carries it past the last phase's end.
    Wait(ShowBoxRewardUI::kShrinkSeconds + ShowBoxRewardUI::kGrowSeconds + ShowBoxRewardUI::kCardSeconds + 0.1f);
  }
};

TEST_F(BoxTest, AHeroCardUnlocksANewHeroOrAddsToAKnownOnesCards) {
  // With no heroes owned, whichever hero is drawn must be a new one.
  Profile().playerVo.heroCardBag.Clear();
  GetBoxVo line = G().GetRandomHeroBoxVo(3);
  ASSERT_TRUE(Profile().HasHero(line.id));
  EXPECT_TRUE(line.isNew) << "the line that unlocked its hero carries the new badge";
  EXPECT_EQ(Profile().GetHeroLevel(line.id), 1);
  EXPECT_EQ(Profile().GetHeroPrice(line.id), 2) << "three cards: the first unlocks, two count";
  EXPECT_EQ(line.Value, 3);
  EXPECT_EQ(line.type, RewardType::Hero);
  int held = Profile().GetHeroPrice(line.id);
  // Draw until the same hero comes again: an owned hero gets every card.
  GetBoxVo again;
  // The draw is random, so the loop is capped at 200 tries and the assertion below fails instead
  // of the test hanging. It stops at the first match, so exactly one draw of three cards is added
  // to the held count.
  for (int i = 0; i < 200 && again.id != line.id; ++i) again = G().GetRandomHeroBoxVo(3);
  ASSERT_EQ(again.id, line.id);
  EXPECT_FALSE(again.isNew);
  EXPECT_EQ(Profile().GetHeroPrice(line.id), held + 3);
}

TEST_F(BoxTest, AHeroLineRevealsItsCardsHeldAgainstThoseNeededAndItsNewBadge) {
  Profile().playerVo.heroCardBag.Clear();
  // A single card is spent on the unlock, which is why the price text below starts at 0.
  GetBoxVo line = G().GetRandomHeroBoxVo(1);
  Box().ShowUI({line});
  RevealLine();
  ShowBoxRewardUI& reveal = Reveal();
  EXPECT_TRUE(Shown(reveal.heroShow.get()));
  EXPECT_TRUE(Shown(reveal.imgNew)) << "the hero was met for the first time";
  EXPECT_FALSE(Shown(reveal.goldShow.get()));
  int needed = static_cast<int>(GameDateManager::Instance()->GetHeroPriceByLevel(line.id, 1));
  EXPECT_EQ(reveal.heroPrice->txtValue->text, "0/" + std::to_string(needed));
  // The same hero again: one more card towards its next level, no badge.
  GetBoxVo again = line;
  // The copied line still carries the badge flag, so it is cleared by hand. Showing a line grants
  // nothing, hence the separate call that raises the held count from 0 to 1.
  again.isNew = false;
  Profile().AddHeroPrice(line.id, 1);
  Box().ShowUI({again});
  RevealLine();
  EXPECT_FALSE(Shown(reveal.imgNew));
  EXPECT_EQ(reveal.heroPrice->txtValue->text, "1/" + std::to_string(needed));
}

TEST_F(BoxTest, ASoldierCardTakesAFreeCellOrGoesToTheStoreWhenTheBoardIsFull) {
  // The free cell is read before the draw, since the drawn card is expected to land in it.
  std::string free = G().GetNewCardKey();
  ASSERT_FALSE(GameUtils::IsEmpty(free));
  GetBoxVo line = G().GetRandomSoliderBoxVo(1);
  EXPECT_EQ(CardOn(free), line.id);
  EXPECT_EQ(line.type, RewardType::Solider);
  auto card = GameDateManager::Instance()->GetCardVo(line.id);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(line.name, GameDateManager::Instance()->GetSoldierVo(card->hero_id)->name_icon);
  FillBoard();
  // With the board full, each card becomes its own entry in the store: two cards add two entries,
  // though they share one line with a value of 2.
  size_t stored = Profile().playerVo.soldierAdd.size();
  GetBoxVo more = G().GetRandomSoliderBoxVo(2);
  EXPECT_EQ(Profile().playerVo.soldierAdd.size(), stored + 2);
  EXPECT_EQ(more.Value, 2);
}

TEST_F(BoxTest, TheBoxButtonOpensTheMainBoxAfterSevenWinsAndAWatchedVideo) {
  Profile().gameMainBox = 6;
  // The count was written straight into the profile, so the bar has to be redrawn by hand here;
  // opening the box later refreshes it without such a call.
  G().mainUI->SetBoxBar();
  EXPECT_EQ(G().mainUI->barBox->txtValue->text, "6/7");
  Click(G().mainUI->btnBox.get());
  EXPECT_EQ(Tips().back(), "无法打开！");
  EXPECT_FALSE(Shown(Panel()->node()));
  Profile().gameMainBox = 7;
  Click(G().mainUI->btnBox.get());
  ASSERT_TRUE(Shown(Panel()->node()));
  EXPECT_EQ(Profile().gameMainBox, 7) << "nothing before the video ends";
  WatchToEnd();
  EXPECT_EQ(Profile().gameMainBox, 0);
  EXPECT_EQ(ProfileStorage::Prefs().GetInt("gameMainBox"), 0);
  EXPECT_EQ(G().mainUI->barBox->txtValue->text, "0/7");
  ASSERT_TRUE(Shown(G().getboxUI));
  EXPECT_EQ(VisibleTiles(), 3);
  // Each pass handles one line: the continue button appears only after the reveal, and pressing it
  // brings up the next line. The third press finds none left, which hides the overlay.
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(Reveal().current(), nullptr);
    EXPECT_EQ(Reveal().current()->type, RewardType::Solider);
    EXPECT_FALSE(Shown(Reveal().goOn)) << "the card is still flying";
    RevealLine();
    EXPECT_TRUE(Shown(Reveal().goOn));
    EXPECT_TRUE(Shown(Reveal().delayShow.get()));
    Click(Reveal().goOn.get());
  }
  EXPECT_FALSE(Shown(Reveal().node())) << "the overlay hides itself after the last line";
  EXPECT_TRUE(Shown(G().getboxUI)) << "the summary stays until closed";
  Click(Box().btnGet.get());
  EXPECT_FALSE(Shown(G().getboxUI));
}

TEST_F(BoxTest, TheMainBoxOpensOnceEvenWhenTheRewardComesAgain) {
  Profile().gameMainBox = 7;
  Click(G().mainUI->btnBox.get());
  WatchToEnd();
  ASSERT_EQ(Profile().gameMainBox, 0);
  // Both baselines are taken after the first box has paid out. A soldier card goes either to a
  // free cell or to the store, so the two must stay unchanged together to rule out a second grant.
  size_t stored = Profile().playerVo.soldierAdd.size();
  std::string free = G().GetNewCardKey();
  auto& ads = *static_cast<NetworkAds*>(AdsMgr::Instance()->_ads.at(0).get());
  ads.OnVideoRewarded();
  EXPECT_EQ(Profile().playerVo.soldierAdd.size(), stored);
  EXPECT_EQ(G().GetNewCardKey(), free) << "no second box";
}

TEST_F(BoxTest, AConfiguredBoxListsGoldFirstThenSoldiersThenHeroesWithinItsBounds) {
  Profile().gold = 100;
  G().OpenBox("box_legend");
  ASSERT_TRUE(Shown(G().getboxUI));
  const auto box = GameDateManager::Instance()->GetBoxVo("box_legend");
  ASSERT_TRUE(Reveal().current());
  const GetBoxVo gold = *Reveal().current();
  EXPECT_EQ(gold.id, "gold");
  EXPECT_EQ(gold.name, "Texture/UI/txt_jinbi");
  EXPECT_GE(gold.Value, box->min_gold);
  // The upper gold bound is exclusive, unlike the soldier and hero bounds below: a range of 10 to
  // 20 would give 10 to 19.
  EXPECT_LT(gold.Value, box->max_gold);
  EXPECT_EQ(Profile().gold, 100 + gold.Value) << "added at once";
  EXPECT_TRUE(G().isGoldFlying);
  std::vector<int> types;
  // The list holds the lines still waiting behind the current one. Gold is already on show, so the
  // tile count at the end is one more: two soldiers and a hero make four tiles.
  for (const auto& line : Reveal().boxVoList) types.push_back(line.type);
  int soldiers = static_cast<int>(std::count(types.begin(), types.end(), RewardType::Solider));
  int heroes = static_cast<int>(std::count(types.begin(), types.end(), RewardType::Hero));
  EXPECT_GE(soldiers, box->solider_min);
  EXPECT_LE(soldiers, box->solider_max);
  EXPECT_GE(heroes, box->hero_min);
  EXPECT_LE(heroes, box->hero_max);
  // The comparison ranks only soldiers before heroes, so the check fails as soon as a soldier
  // directly follows a hero.
  EXPECT_TRUE(std::is_sorted(types.begin(), types.end(), [](int a, int b) {
    return a == RewardType::Solider && b == RewardType::Hero;
  })) << "soldiers before heroes";
  EXPECT_EQ(VisibleTiles(), static_cast<int>(types.size()) + 1);
}

TEST_F(BoxTest, AnUnknownBoxGrantsAndShowsNothing) {
  int gold = Profile().gold;
  // The capture must exist before the box is opened, or the look-up's message would be missed.
  engine::LogCapture log;
  G().OpenBox("box_nowhere");
  EXPECT_EQ(Profile().gold, gold);
  EXPECT_FALSE(Shown(G().getboxUI));
  EXPECT_FALSE(log.texts().empty()) << "the look-up names the missing box";
}

TEST_F(BoxTest, ThreeLinesUseTheLoweredScrollPlaceAndFourTheFirstAndTilesAreReused) {
  auto line = [](int value) {
    GetBoxVo v;
    v.id = "gold";
    v.name = "Texture/UI/txt_jinbi";
    v.type = RewardType::Gold;
    v.Value = value;
    return v;
  };
  Box().ShowUI({line(1), line(2), line(3), line(4)});
  engine::Node* view = Box().scroll->node();
  engine::Vec3 high = view->localPosition();
  EXPECT_EQ(VisibleTiles(), 4);
  Box().ShowUI({line(5), line(6), line(7)});
  // Three lines sit a quarter of the scroll area's height lower: with a height of 400, y drops by
  // 100.
  EXPECT_NEAR(view->localPosition().y, high.y - 0.25f * Box().rectScroll->size().y, 0.01f);
  EXPECT_EQ(VisibleTiles(), 3);
  EXPECT_EQ(Box().listBoxItem.size(), 4u) << "the pool keeps its tiles";
  EXPECT_EQ(Box().listBoxItem[0]->txtAddValue->text, "+5");
  Box().ShowUI({line(8), line(9), line(10), line(11)});
  // Returning to four lines restores the first position, so the lowering must not add up from one
  // showing to the next.
  EXPECT_NEAR(view->localPosition().y, high.y, 0.01f);
}

}  // namespace
}  // namespace rewardtest
