// The gacha wheel: the run of the marker, the weighted draw and its limits, the pity rule, and
// spins through the buttons (paid, granted and stored at the press; shown when the marker stops).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "config/GameDateManager.h"
#include "engine/storage/PreferenceStore.h"
#include "meta/DailyFixture.h"
#include "meta/GachaItem.h"
#include "meta/GachaUI.h"
#include "profile/ProfileStorage.h"

namespace dailytest {
namespace {

// The draw tests swap in small weight tables and count GetGachaRandomIndex directly, while the
// spin tests press the buttons and step frames until m_isStart falls. A press settles the profile
// and fills rewardLines at once; the reward panel opens later, when the marker has reached
// targetIndex, so those tests look at both moments. SetUp gives each test the same five unclaimed
// tasks, which starts task_gacha without progress.
class GachaScreenTest : public DailyTest {
 protected:
  GachaUI& Wheel() { return *G().gachaUI.get(); }
  void Open() { Click("btnGacha"); }
  // Replaces the wheel's records (the layout keeps its eight slots).
  void SetSlots(const nlohmann::json& slots) {
    // The shipped configuration is the base and only gacha_data is replaced, so the other tables
    // stay complete for the loader.
    std::ifstream in(std::string(MB_SOURCE_ASSETS) + "/myjson/game_config.json");
    nlohmann::json config = nlohmann::json::parse(in);
    config["gacha_data"] = slots;
    ASSERT_TRUE(GameDateManager::Instance()->SetDataFromText(config.dump(), "test", [] {}));
  }
  nlohmann::json Slot(int weight, int cardH = 0) {
    // The counter runs on across SetSlots calls, so ids never repeat within a test. A cardH above
    // zero makes the slot a hero slot, the kind the pity rule looks for.
    return {{"id", "slot" + std::to_string(++slotCount_)},
            {"gold", 100},
            {"diamond", 0},
            {"card_s", 0},
            {"card_h", cardH},
            {"weight", weight},
            {"icon", ""}};
  }
  // Slot counts of n draws.
  std::map<int, int> Draws(int n) {
    std::map<int, int> count;
    // A slot that is never drawn gets no entry, so the map's size is the number of different slots
    // that won.
    for (int i = 0; i < n; ++i) ++count[G().GetGachaRandomIndex()];
    return count;
  }
  void SetUp() override {
    DailyTest::SetUp();
    SetTasks({"task_gacha", "task_merge", "task_kill_swordsmen", "task_win", "task_upgrade_hero"});
  }
  int slotCount_ = 0;
  void SpinToTheEnd() {
    // The limit of 2000 frames turns a marker that never stops into failed expectations instead of
    // a hang.
    for (int i = 0; i < 2000 && Wheel().m_isStart; ++i) Frames(1);
  }
};

TEST_F(GachaScreenTest, TheMarkerRunsFastLapsThenThreeSlowLapsIntoTheTarget) {
  struct Case {
    int from, target;
    size_t fast, slow;
  } cases[] = {{0, 5, 24, 30}, {5, 5, 27, 30}, {0, 0, 24, 25}, {3, 7, 29, 32}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.target);
    // DoGacha starts the marker where targetIndex stands, so setting it first chooses the starting
    // slot.
    Wheel().targetIndex = c.from;
    Wheel().DoGacha(c.target);
    const auto& steps = Wheel().m_pieceList;
    // A wrong length has to stop the test, as the loops below index the list by these counts.
    ASSERT_EQ(steps.size(), c.fast + c.slow);
    EXPECT_EQ(steps.front().index, c.from);
    EXPECT_EQ(steps.back().index, c.target);
    for (size_t i = 0; i < c.fast; ++i) EXPECT_FLOAT_EQ(steps[i].waitTime, 0.01f);
    EXPECT_EQ(steps[c.fast].index, 0) << "the slow laps start at slot 0";
    // Each slow step waits 0.005 seconds longer than the one before, so the 30th waits 0.15.
    for (size_t n = 0; n < c.slow; ++n)
      EXPECT_NEAR(steps[c.fast + n].waitTime, 0.005f * static_cast<float>(n + 1), 1e-6);
    // No frames are stepped here to bring the marker to its stop, so the run is ended by hand.
    Wheel().m_isStart = false;
  }
  Wheel().targetIndex = 0;
  Wheel().DoGacha(99);
  EXPECT_EQ(Wheel().m_pieceList.back().index, 7) << "a target past the slots is clamped";
  Wheel().m_isStart = false;
}

TEST_F(GachaScreenTest, WeightsDecideTheDrawAndAWeightOfNothingNeverWins) {
  SetSlots({Slot(10), Slot(20), Slot(70, 1)});
  std::map<int, int> got = Draws(20000);
  // The first slot also takes a draw of exactly its weight: 11 draws in 100.
  EXPECT_NEAR(got[0] / 20000.0, 0.11, 0.015);
  // The weights sum to 100, and the first slot's extra draw is taken from the last one: 11 + 20 +
  // 69.
  EXPECT_NEAR(got[1] / 20000.0, 0.20, 0.015);
  EXPECT_NEAR(got[2] / 20000.0, 0.69, 0.015);

  // The leading zero is the delicate case: a first slot that also takes a draw equal to its weight
  // would win on a draw of 0 unless empty weights are passed over.
  SetSlots({Slot(0), Slot(0, 2), Slot(5), Slot(0)});
  got = Draws(500);
  EXPECT_EQ(got, (std::map<int, int>{{2, 500}}));
}

TEST_F(GachaScreenTest, PityForcesTheHeroSlotAndIsSkippedWithoutOne) {
  // Pity looks at the cards the hero slot would pay, gachaAdd plus its own 2, and takes over when
  // they reach 10.
  SetSlots({Slot(50), Slot(50, 2), Slot(50)});
  Profile().gachaAdd = 7;  // 9 hero cards: the weights still decide
  EXPECT_EQ(Draws(300).size(), 3u);
  Profile().gachaAdd = 8;  // 10
  EXPECT_EQ(Draws(50), (std::map<int, int>{{1, 50}}));
  SetSlots({Slot(50), Slot(50)});
  Profile().gachaAdd = 100;
  EXPECT_EQ(Draws(300).size(), 2u) << "no hero slot: no pity, and no draw past the slots";
}

TEST_F(GachaScreenTest, ASpinIsPaidGrantedAndStoredAtThePress) {
  Open();
  ASSERT_TRUE(Shown(Wheel().btnDoGacha));
  EXPECT_FALSE(Shown(Wheel().btnGetVideo));
  // Read before the press, because the press already changes them.
  int gold = Profile().gold, diamonds = Profile().diamond, pity = Profile().gachaAdd;
  Click(Wheel().btnDoGacha.get());
  ASSERT_TRUE(Wheel().m_isStart);
  EXPECT_EQ(Profile().freeGacha, 0);
  EXPECT_TRUE(Shown(Wheel().btnGetVideo));
  // Everything is in the stored profile while the marker still runs.
  engine::PreferenceStore& stored = ProfileStorage::Prefs();
  // The fallback of -1 makes a missing key fail the check.
  EXPECT_EQ(stored.GetInt("freeGacha", -1), 0);
  // The slot is random, so any one of the three may move. Each fallback is the old value, so a key
  // that was not stored counts as unchanged.
  bool changed = stored.GetInt("gold", gold) != gold || stored.GetInt("diamond", diamonds) != diamonds ||
                 stored.GetInt("gachaAdd", pity) != pity;
  EXPECT_TRUE(changed) << "the slot's reward or the pity counter is stored at once";
  EXPECT_EQ(Profile().GetTaskValue("task_gacha"), 1);
  EXPECT_TRUE(PanelLines().empty()) << "the panel waits for the marker";
  size_t granted = Wheel().rewardLines.size();
  Click(Wheel().btnClose.get());
  EXPECT_TRUE(Shown(G().gachaUI)) << "no closing while it spins";
  SpinToTheEnd();
  EXPECT_EQ(PanelLines().size(), granted);
  EXPECT_GT(granted, 0u);
  EXPECT_EQ(Wheel().m_pieceList.back().index, Wheel().targetIndex);
}

TEST_F(GachaScreenTest, PityPaysTheHeroSlotAndTheBadgesFollowAfterThePanel) {
  Profile().gachaAdd = 9;  // the shipped hero slot (slot 5) gives 1 card: 10 now
  Open();
  // rewardList counts from zero, so slot 5 is index 4. Its badge adds the pity counter to the
  // slot's own card: 9 + 1 now, and 0 + 1 after the win.
  GachaItem& hero = *Wheel().rewardList[4].get();
  EXPECT_EQ(hero.txtCardHNum->text, "+10");
  Click(Wheel().btnDoGacha.get());
  EXPECT_EQ(Wheel().targetIndex, 4);
  EXPECT_EQ(Profile().gachaAdd, 0);
  SpinToTheEnd();
  EXPECT_EQ(PanelLines(), (std::vector<std::string>{"card +10"}));
  EXPECT_EQ(hero.txtCardHNum->text, "+10") << "the badge changes once the panel closes";
  ClosePanel();
  Wait(GachaItem::kPulseSeconds + 0.1f);
  EXPECT_EQ(hero.txtCardHNum->text, "+1");
}

TEST_F(GachaScreenTest, VideoSpinUsesTheSpinItEarnsAtOnce) {
  Profile().freeGacha = 0;
  Open();
  ASSERT_TRUE(Shown(Wheel().btnGetVideo));
  Click(Wheel().btnGetVideo.get());
  EXPECT_FALSE(Wheel().m_isStart);
  WatchVideo();
  // Either sign proves that the spin began by itself: the marker still runs, or it has stopped and
  // the panel is open.
  EXPECT_TRUE(Wheel().m_isStart || !PanelLines().empty());
  EXPECT_EQ(Profile().freeGacha, 0);
  EXPECT_EQ(Profile().GetTaskValue("task_gacha"), 1);
}

TEST_F(GachaScreenTest, TheRefreshGivesASpinAndTheWheelShowsIt) {
  Profile().freeGacha = 0;
  Open();
  ASSERT_TRUE(Shown(Wheel().btnGetVideo));
  // From 15:00 to midnight is 32400 seconds; going 28800 forward leaves the 3600 that the
  // countdown shows as one hour.
  engine::Clock::Advance(kNextMidnight - kStart - 3600);
  Frames(2);
  EXPECT_EQ(Wheel().txtTime->text, "01:00:00later refresh");
  EXPECT_TRUE(Shown(Wheel().timeRow.get()));
  EXPECT_EQ(Wheel().nextCaption->text, GachaUI::kCaptionNext);
  // One second more than the hour left, to land past the refresh and not on it.
  engine::Clock::Advance(3601);
  Frames(2);
  EXPECT_EQ(Profile().freeGacha, 1);
  EXPECT_TRUE(Shown(Wheel().btnDoGacha));
  EXPECT_EQ(Wheel().nextCaption->text, GachaUI::kCaptionReady) << "no countdown to a spin already there";
  EXPECT_FALSE(Shown(Wheel().timeRow.get()));
}

}  // namespace
}  // namespace dailytest
