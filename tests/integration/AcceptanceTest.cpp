// A new player's first minutes, played headless through a scenario script on a real profile
// file: the board as it starts, three purchases at rising prices, a first merge with its compose
// screen, idle gold jumping from the cells, a sale on the delete zone, the tips for too little
// gold and a full board, and restarts that find everything as it was left.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "support/SessionScript.h"

using nlohmann::json;

namespace {

class AcceptanceTest : public sessiontest::SessionScript {
 protected:
  static std::map<std::string, std::string> Cards(const json& d) {
    std::map<std::string, std::string> cards;
    for (auto it = d["board"].begin(); it != d["board"].end(); ++it)
      if (it.value()["card"] != "empty") cards[it.key()] = it.value()["card"];
    return cards;
  }
  static std::set<std::string> Open(const json& d) {
    std::set<std::string> open;
    for (auto it = d["board"].begin(); it != d["board"].end(); ++it)
      if (!it.value()["locked"].get<bool>()) open.insert(it.key());
    return open;
  }
  // Taps the buy button and closes the new-card screen it opens.
  static std::string BuyAndClose() { return "tap btnGetNewCard\nwait 1\ntap RewardUI/panel/btnClose\nwait 0.6\n"; }
};

TEST_F(AcceptanceTest, FirstMinutesOfANewPlayer) {
  // The guided tutorial has its own tests; here the player has already gone through it, so no
  // step's darkening stands between the board and the drags below.
  Run("pref tutorialStep \"tutorial_done\"\nrestart\nwait 2\ndump start");
  json start = Dump("start");
  EXPECT_EQ(start["state"], "GAME_STATE_MAIN");
  EXPECT_EQ(start["screens"], json::array({"MainUI"}));
  EXPECT_EQ(Cards(start), (std::map<std::string, std::string>{{"gezi_3", "dao_1"}}));
  EXPECT_EQ(start["board"]["gezi_3"]["units"], 1);
  EXPECT_EQ(Open(start), (std::set<std::string>{"gezi_2", "gezi_3", "gezi_4", "gezi_9", "gezi_10", "gezi_11", "gezi_16",
                                                "gezi_17", "gezi_18"}));

  // Three purchases at 420, 840 and 1260; the third has to wait for a sale and some idle gold.
  Run("dump before1\ntap btnGetNewCard\nwait 1\ndump bought1\ntap RewardUI/panel/btnClose\nwait 0.6\n"
      "dump before2\n" +
      BuyAndClose() + "dump bought2");
  json bought1 = Dump("bought1");
  EXPECT_TRUE(Shows(bought1, "RewardUI")) << "the new-card screen shows the bought card";
  EXPECT_EQ(Cards(bought1)["gezi_2"], "dao_1");
  EXPECT_EQ(bought1["prefs"]["getCardNum"], 2);
  EXPECT_GE(Gold(Dump("before1")) - Gold(bought1), 420 - 30);  // idle gold may land meanwhile
  EXPECT_LE(Gold(Dump("before1")) - Gold(bought1), 420);
  json bought2 = Dump("bought2");
  EXPECT_EQ(Cards(bought2)["gezi_4"], "dao_1");
  EXPECT_GE(Gold(Dump("before2")) - Gold(bought2), 840 - 30);
  EXPECT_LE(Gold(Dump("before2")) - Gold(bought2), 840);

  // Two equal cards dragged together: dao_2, and the compose screen for the first one.
  Run("drag gezi_2 gezi_3\nwait 1\ndump merged\ntap ComposeUI/panel/btnClode\nwait 1\ndump closed");
  json merged = Dump("merged");
  EXPECT_EQ(Cards(merged), (std::map<std::string, std::string>{{"gezi_3", "dao_2"}, {"gezi_4", "dao_1"}}));
  EXPECT_EQ(merged["board"]["gezi_3"]["units"], 2);
  EXPECT_TRUE(Shows(merged, "ComposeUI"));
  EXPECT_TRUE(merged["save"]["playerVo"]["soldierCardBag"].contains("dao_2"));
  EXPECT_FALSE(Shows(Dump("closed"), "ComposeUI"));

  // Not enough gold for the third card yet: the tip, nothing bought.
  Run("tap btnGetNewCard\nwait 0.6\ndump poor");
  json poor = Dump("poor");
  EXPECT_GT(Count(poor["tips"], "金币不足"), 0);
  EXPECT_EQ(poor["prefs"]["getCardNum"], 3);
  EXPECT_FALSE(Shows(poor, "RewardUI"));

  // Idle gold: figures jump from the cells ("+28" from dao_2, "+15" from dao_1) and pay at once.
  std::string watch;
  for (int i = 0; i < 24; ++i) watch += "wait 0.25\ndump idle" + std::to_string(i) + "\n";
  Run(watch);
  std::set<std::string> jumped;
  for (int i = 0; i < 24; ++i) {
    json idle = Dump("idle" + std::to_string(i));
    for (auto& t : idle["jumpGold"]) jumped.insert(t.get<std::string>());
  }
  EXPECT_TRUE(jumped.count("+28") && jumped.count("+15")) << json(jumped).dump();
  EXPECT_GE(Gold(Dump("idle23")), Gold(poor) + 28 + 15);

  // The dao_1 sold on the delete zone: "+100" jumps there and the cell is free again.
  Run("dump beforeSale\ndrag gezi_4 delectCard\nframes 2\ndump sold");
  json sold = Dump("sold");
  EXPECT_EQ(Cards(sold), (std::map<std::string, std::string>{{"gezi_3", "dao_2"}}));
  EXPECT_TRUE(std::count(sold["jumpGold"].begin(), sold["jumpGold"].end(), "+100"));
  EXPECT_GE(Gold(sold) - Gold(Dump("beforeSale")), 100);

  // Enough now: the third card costs 1260.
  Run("wait 15\ndump before3\n" + BuyAndClose() + "dump bought3");
  json bought3 = Dump("bought3");
  EXPECT_EQ(bought3["prefs"]["getCardNum"], 4);
  EXPECT_EQ(Cards(bought3).size(), 2u);
  EXPECT_GE(Gold(Dump("before3")) - Gold(bought3), 1260 - 45);
  EXPECT_LE(Gold(Dump("before3")) - Gold(bought3), 1260);

  // Restart: everything as it was left; then a rich player fills the board.
  Run("pref gold 100000\nrestart\nwait 2\ndump restarted");
  json restarted = Dump("restarted");
  EXPECT_EQ(restarted["state"], "GAME_STATE_MAIN");
  EXPECT_EQ(Cards(restarted), Cards(bought3));
  EXPECT_EQ(restarted["prefs"]["getCardNum"], 4);
  EXPECT_GE(Gold(restarted), 100000);  // plus the idle gold of the two seconds since
  EXPECT_LE(Gold(restarted), 100000 + 2 * 28);
  std::string fill;
  for (int i = 0; i < 7; ++i) fill += BuyAndClose();
  Run(fill + "dump full\ntap btnGetNewCard\nwait 0.6\ndump tooFull");
  json full = Dump("full");
  EXPECT_EQ(Cards(full).size(), 9u);
  EXPECT_EQ(Count(full["tips"], "空位不足"), 0);
  json tooFull = Dump("tooFull");
  EXPECT_GT(Count(tooFull["tips"], "空位不足"), 0);
  EXPECT_EQ(tooFull["prefs"]["getCardNum"], 11);

  // A second merge to dao_2 only plays the level-up effect: no compose screen this time.
  Run("restart\nwait 2\ndump again");
  json again = Dump("again");
  EXPECT_EQ(Cards(again), Cards(tooFull));
  std::string a, b;
  for (auto& [key, card] : Cards(again)) {
    if (card != "dao_1" || key == "gezi_3") continue;
    (a.empty() ? a : b) = key;
    if (!b.empty()) break;
  }
  ASSERT_FALSE(b.empty()) << "two dao_1 on the full board";
  Run("drag " + a + " " + b + "\nwait 1\ndump second");
  json second = Dump("second");
  EXPECT_EQ(Cards(second)[b], "dao_2");
  EXPECT_FALSE(Shows(second, "ComposeUI"));
}

}  // namespace
