/*
 * Checks the profile's counters: how amounts clamp, when a change reaches disk, and which changes
 * call the label refresh. Tests start a profile through StartWatched, change it through
 * UserDBManager or its fields directly, then look at the fields, the preferences from Stored() or
 * the profile Restart brings back. Preference counters are stored by the call that changes them,
 * while board and soldier-store changes wait in memory until something saves the record.
 */
#include <climits>

#include "ProfileFixture.h"
#include "engine/log/Log.h"

using namespace profiletest;

namespace {

class ProfileCounterTest : public ProfileTest {
 protected:
  // The hooks go in after Start, so events_ holds only calls caused by the test itself.
  UserDBManager& StartWatched() {
    UserDBManager& u = Start();
    UserDBManager::SetEvents(events_.Hooks());
    return u;
  }
  EventLog events_;
};

using Calls = std::vector<std::string>;

}  // namespace

// Cells run from gezi_0 to gezi_48, 49 in all, so gezi_49 is the first name past the board.
TEST_F(ProfileCounterTest, BoardCellsAndTheCardBag) {
  UserDBManager& u = StartWatched();
  EXPECT_TRUE(u.isCard("gezi_48"));
  EXPECT_EQ(u.CardType("gezi_48"), "soldierCards");
  EXPECT_FALSE(u.isCard("gezi_49"));
  EXPECT_EQ(u.CardType("gezi_49"), "empty");
  EXPECT_EQ(u.GetCardValue("gezi_49"), "empty");
  {
    engine::LogCapture log;
    u.SetCardValue("gezi_49", "dao_1");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"SetCardValue --No_Key:gezi_49"});
  }
  EXPECT_FALSE(u.isCard("gezi_49")) << "an unknown cell is not added";
  EXPECT_EQ(u.GetSoldierCardDic().size(), 49u);
  // No SaveData follows this change, so finding it after the restart proves that BuyNewCard saved
  // the whole record.
  u.SetCardValue("gezi_0", "qi_1");
  EXPECT_EQ(u.GetCardValue("gezi_0"), "qi_1");

  EXPECT_TRUE(u.IsNewCard("dao_2"));
  u.BuyNewCard("dao_2");
  EXPECT_FALSE(u.IsBuyNewCard("dao_2"));
  UserDBManager& back = Restart(1);
  EXPECT_FALSE(back.IsNewCard("dao_2")) << "the first compose is saved";
  EXPECT_EQ(back.GetCardValue("gezi_0"), "qi_1") << "saved along with it";
}

TEST_F(ProfileCounterTest, NewCardPriceRisesToItsCap) {
  UserDBManager& u = StartWatched();
  // The price is 420 a card times the count, capped at 15000: 35 gives 14700, 36 would give 15120.
  // INT_MAX must reach the cap too, so the product may not wrap.
  for (auto [num, price] : std::vector<std::pair<int, int>>{
           {1, 420}, {2, 840}, {35, 14700}, {36, 15000}, {1000, 15000}, {INT_MAX, 15000}}) {
    u.getCardNum = num;
    EXPECT_EQ(u.GetBuyCardMoneny(), price) << num;
  }
  u.getCardNum = 1;
  u.AddNewCard();
  EXPECT_EQ(u.GetBuyCardMoneny(), 840);
  EXPECT_EQ(Stored()["getCardNum"], "2");
}

TEST_F(ProfileCounterTest, TheSoldierStoreGivesOldestFirstAndSavesWhenEmpty) {
  UserDBManager& u = StartWatched();
  u.AddSoldierStore("dao_1");
  // The placeholder is not handed out later, nor does it appear in the saved list.
  u.AddSoldierStore("empty");
  u.AddSoldierStore("qi_1");
  u.SaveData();
  EXPECT_EQ(u.GetSoldierStorePop(), "dao_1");
  EXPECT_EQ(u.GetSoldierStorePop(), "qi_1");
  EXPECT_EQ(Restart(1).playerVo.soldierAdd, (std::vector<std::string>{"dao_1", "qi_1"})) << "taking one does not save";

  // u refers to the profile from before the restart, so the instance is fetched again.
  UserDBManager& v = *UserDBManager::Instance();
  EXPECT_EQ(v.GetSoldierStorePop(), "dao_1");
  EXPECT_EQ(v.GetSoldierStorePop(), "qi_1");
  // This call writes the list the two pops emptied; without it both cards would return at the next
  // restart.
  EXPECT_EQ(v.GetSoldierStorePop(), "empty");
  EXPECT_TRUE(Restart(1).playerVo.soldierAdd.empty()) << "asking an empty store saves";
}

TEST_F(ProfileCounterTest, HeroesNotOwnedHaveLevelOneAndNoCards) {
  UserDBManager& u = StartWatched();
  // Level 1 and price 0 are also what a new entry holds, so only HasHero or a null record tells an
  // unowned hero apart.
  EXPECT_FALSE(u.HasHero("hero_1"));
  EXPECT_EQ(u.GetHeroLevel("hero_1"), 1);
  EXPECT_EQ(u.GetHeroPrice("hero_1"), 0);
  EXPECT_EQ(u.playerVo.GetHeroCaredVo("hero_1"), nullptr);
  {
    engine::LogCapture log;
    u.AddHeroPrice("hero_1", 3);
    EXPECT_TRUE(log.Contains("AddHeroPrice: hero hero_1 is not owned"));
  }
  EXPECT_FALSE(u.HasHero("hero_1"));

  u.UnLockHero("hero_1");
  ASSERT_NE(u.playerVo.GetHeroCaredVo("hero_1"), nullptr);
  EXPECT_EQ(*u.playerVo.GetHeroCaredVo("hero_1"), (HeroCardVo{"hero_1", 1, 0}));
  u.UnLockHero("hero_1");
  EXPECT_EQ(u.GetHeroLevel("hero_1"), 2) << "unlocking an owned hero is a level step of 1";
  u.AddHeroPrice("hero_1", 7);
  u.ReduceHeroPrice("hero_1", 3);
  EXPECT_EQ(u.GetHeroPrice("hero_1"), 4);
  EXPECT_TRUE(events_.calls.empty()) << "hero changes alone refresh nothing";
}

TEST_F(ProfileCounterTest, GoldAndDiamondsRefreshTheLabelsAndAreStoredAtOnce) {
  UserDBManager& u = StartWatched();
  u.AddGold(100);
  u.ReduceGold(2000);
  u.AddDiamond(50);
  u.ReduceDiamond(20);
  // Diamonds report through the same hook as gold. The balance starts from 2400 gold: 2400 + 100 -
  // 2000 = 500.
  EXPECT_EQ(events_.calls, (Calls{"gold", "gold", "gold", "gold"}));
  EXPECT_EQ(u.gold, 500);
  EXPECT_EQ(u.diamond, 30);

  events_.calls.clear();
  u.ReduceGold(501);
  EXPECT_EQ(u.gold, 500) << "too little gold: nothing happens";
  EXPECT_TRUE(events_.calls.empty());
  u.ReduceGold(500);
  EXPECT_EQ(u.gold, 0);
  std::map<std::string, std::string> stored = Stored();
  EXPECT_EQ(stored["gold"], "0");
  EXPECT_EQ(stored["diamond"], "30");
}

TEST_F(ProfileCounterTest, ReducingGoldBelowTheBalanceWritesNothing) {
  UserDBManager& u = StartWatched();
  u.gold = 499;  // as a start-up would have read it, never written
  u.ReduceGold(500);
  EXPECT_EQ(u.gold, 499);
  // Assigning the field stored nothing, so a key here could only come from the refused call.
  EXPECT_EQ(Stored().count("gold"), 0u);
}

TEST_F(ProfileCounterTest, AmountsStopAtTheIntLimitsInsteadOfWrapping) {
  UserDBManager& u = StartWatched();
  // 2400 + INT_MAX already passes the limit; the next call then adds while standing on it.
  u.AddGold(INT_MAX);
  u.AddGold(1);
  EXPECT_EQ(u.gold, INT_MAX);
  u.diamond = INT_MIN + 5;
  u.ReduceDiamond(10);
  EXPECT_EQ(u.diamond, INT_MIN);
  u.ReduceGold(-5);  // gold >= -5, and INT_MAX + 5 stops at the limit
  EXPECT_EQ(u.gold, INT_MAX);
  u.freeCard = INT_MAX;
  u.AddFreeCard(INT_MAX);
  u.settlementBox = INT_MIN;
  u.ReduceSettlementBox(1);
  u.getCardNum = INT_MAX;
  u.AddNewCard();
  u.siginNum = INT_MAX;
  u.GetSiginReward();
  u.AddGachaTimes(INT_MAX);
  u.AddGachaTimes(INT_MAX);
  EXPECT_EQ(u.freeCard, INT_MAX);
  EXPECT_EQ(u.settlementBox, INT_MIN);
  EXPECT_EQ(u.getCardNum, INT_MAX);
  EXPECT_EQ(u.siginNum, INT_MAX);
  EXPECT_EQ(u.freeGacha, INT_MAX);

  u.UnLockHero("hero_1");
  u.AddHeroPrice("hero_1", INT_MAX);
  u.AddHeroPrice("hero_1", INT_MAX);
  // Steps the level through the record, since UnLockHero adds only 1 at a time.
  u.playerVo.AddHeroLevel("hero_1", INT_MAX);
  EXPECT_EQ(u.GetHeroPrice("hero_1"), INT_MAX);
  EXPECT_EQ(u.GetHeroLevel("hero_1"), INT_MAX);

  u.playerVo.taskList = {"t_level"};
  u.AddTaskValue(TaskType::Level, INT_MAX);
  u.AddTaskValue(TaskType::Level, INT_MAX);
  EXPECT_EQ(u.GetTaskValue("t_level"), INT_MAX);

  std::map<std::string, std::string> stored = Stored();
  EXPECT_EQ(stored["gold"], std::to_string(INT_MAX));
  EXPECT_EQ(stored["diamond"], std::to_string(INT_MIN));
  EXPECT_EQ(stored["freeGacha"], std::to_string(INT_MAX));
}

TEST_F(ProfileCounterTest, CountersWriteTheirKeys) {
  UserDBManager& u = StartWatched();
  // A new profile has 1 free card, so 1 + 3 - 1 stores 3, and 1 free spin, which the first OnGacha
  // uses up.
  u.AddFreeCard(3);
  u.ReduceFreeCard(1);
  u.AddSettlementBox(5);
  u.ReduceSettlementBox(2);
  u.OnGacha();
  u.OnGacha();  // no spin left: nothing
  u.AddGachaAdd(4);
  u.AddGachaAdd(1);
  u.AddGameMainBox();
  u.AddGameMainBox();
  u.GetSiginReward();
  u.GetShopDaliy();
  u.SetLuck(12);
  u.SetScene("scene_2");
  u.SetTutrialStep("tut_2");
  EXPECT_TRUE(events_.calls.empty()) << "only gold and diamonds refresh the labels";
  EXPECT_EQ(u.freeGacha, 0);
  std::map<std::string, std::string> stored = Stored();
  // Stored() shows text preferences in quotes and numbers bare, so a value saved as the wrong type
  // fails.
  std::map<std::string, std::string> expected{{"freeCard", "3"},        {"settlementBox", "3"},
                                              {"freeGacha", "0"},       {"gachaAdd", "5"},
                                              {"gameMainBox", "2"},     {"siginNum", "1"},
                                              {"dailyTimes", "1"},      {"luckValue", "12"},
                                              {"scene", "\"scene_2\""}, {"tutorialStep", "\"tut_2\""}};
  for (const auto& [key, value] : expected) EXPECT_EQ(stored[key], value) << key;

  UserDBManager& back = Start();
  back.ResetGachaAdd();
  back.ResetGameMainBox();
  EXPECT_EQ(back.gachaAdd, 0);
  stored = Stored();
  EXPECT_EQ(stored["gachaAdd"], "0");
  EXPECT_EQ(stored["gameMainBox"], "0");
}

TEST_F(ProfileCounterTest, TheLevelStopsAtTheNumberOfLineUps) {
  UserDBManager& u = StartWatched();
  // The levels below are chosen around this limit; if it changes, the test stops here with a clear
  // cause.
  ASSERT_EQ(DEFINE::GAME_LEVEL_LIMIT, 10);
  u.gameLevel = 9;
  u.GameLevelAdd(1);
  EXPECT_EQ(u.gameLevel, 10);
  u.GameLevelAdd(1);
  EXPECT_EQ(u.gameLevel, 10);
  u.gameLevel = 9;
  u.GameLevelAdd(5);
  EXPECT_EQ(u.gameLevel, 14) << "only the level before the step is checked";
}

TEST_F(ProfileCounterTest, BuyableCardsFollowTheLevelAndHeroesAreAllListed) {
  UserDBManager& u = StartWatched();
  EXPECT_EQ(u.CanBuySoldierCardList(), std::vector<std::string>{"dao_1"});
  u.GameLevelAdd(2);
  EXPECT_EQ(u.CanBuySoldierCardList(), (std::vector<std::string>{"dao_1", "qi_1"}));
  // No hero was unlocked, yet both are listed; only the card list grew with the level.
  EXPECT_EQ(u.CanBuyHeroList(), (std::vector<std::string>{"hero_1", "hero_2"}));
}
