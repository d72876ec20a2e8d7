/*
 * Checks how the player record turns into JSON text and back, and how much of a damaged record
 * survives. Read returns a parsed flag, the record and a list of problems, and Write must give
 * back the exact text of an intact record. Text that is no JSON object is refused whole, while a
 * bad field or entry costs only itself and is named in the problems. Key order is data here, so
 * tests compare Keys() as lists.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/ScratchFolder.h"
#include "profile/PlayerVoJson.h"

namespace {

// Trailing line ends are dropped so that the text can equal Write's output byte for byte.
std::string Fixture(const std::string& name) {
  std::string text = ScratchFolder::Read(std::string(MB_TEST_DATA) + "/profile/" + name);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// One name per problem, so a field with several bad entries is listed several times.
std::vector<std::string> ProblemFields(const PlayerVoReadResult& r) {
  std::vector<std::string> out;
  for (const PlayerVoFieldProblem& p : r.problems) out.push_back(p.field);
  return out;
}

}  // namespace

TEST(PlayerVoJson, ReadsARecordAsThisGameWritesIt) {
  std::string text = Fixture("playerVo.json");
  PlayerVoReadResult read = PlayerVoJson::Read(text);
  ASSERT_TRUE(read.complete());
  const PlayerVo& r = read.record;
  // This order is sorted neither as text nor by number, so a container that sorts its keys fails
  // here.
  EXPECT_EQ(r.soldierCards.Keys(), (std::vector<std::string>{"gezi_10", "gezi_3", "gezi_2", "gezi_48"}))
      << "board order is search order and must survive";
  EXPECT_EQ(r.GetCardValue("gezi_48"), "hero_1");
  EXPECT_EQ(r.soldierKilled.Keys(), (std::vector<std::string>{"qishi", "dunbing"}));
  EXPECT_EQ(r.GetSoldierKillSoldier("daobing_kill_dunbing"), 2);
  EXPECT_EQ(r.heroCardBag.Keys(), (std::vector<std::string>{"hero_2", "hero_1"}));
  EXPECT_EQ(r.GetHeroLevel("hero_2"), 7);
  EXPECT_EQ(r.GetHeroPrice("hero_2"), 12);
  EXPECT_EQ(r.taskBag.Get("t_gacha1", 0), INT_MAX);
  EXPECT_EQ(r.taskFinish, (std::vector<std::string>{"t_level", "Task_Gift1", "t_level"}));
  EXPECT_EQ(r.soldierAdd, (std::vector<std::string>{"qi_1", "dao_1"}));
  EXPECT_EQ(r.taskList.size(), 5u);
  EXPECT_EQ(PlayerVoJson::Write(r), text) << "writing it again gives the same text";
}

TEST(PlayerVoJson, EveryFieldRoundTrips) {
  PlayerVo r;
  for (const char* cell : {"gezi_48", "gezi_0", "gezi_7", "gezi_31"}) r.soldierCards.Set(cell, "empty");
  r.soldierCards.Set("gezi_7", "弓箭手_3");
  // Reading checks type and 32-bit range, not sense: both int limits and a negative hero level
  // must survive.
  r.soldierKilled.Set("qishi", INT_MIN);
  r.soldierKill.Set("daobing", INT_MAX);
  r.soldierKillsoldier.Set("daobing_kill_qishi", 0);
  r.soldierCardBag.Set("dao_9", "getted");
  r.heroCardBag.Set("hero_9", HeroCardVo{"hero_9", -3, INT_MAX});
  r.heroCardBag.Set("hero_1", HeroCardVo{});
  r.taskBag.Set("t \"quoted\"\n", 5);
  r.taskFinish = {"Task_Gift3", ""};
  r.soldierAdd = {"empty", "a", "a"};
  r.taskList = {"t1", "t2", "t3", "t4", "t5"};
  PlayerVoReadResult read = PlayerVoJson::Read(PlayerVoJson::Write(r));
  ASSERT_TRUE(read.complete());
  EXPECT_EQ(read.record, r);

  // Empty fields are written too; one left out would come back as missing and complete() would be
  // false.
  PlayerVoReadResult empty = PlayerVoJson::Read(PlayerVoJson::Write(PlayerVo()));
  EXPECT_TRUE(empty.complete());
  EXPECT_EQ(empty.record, PlayerVo());
}

TEST(PlayerVoJson, ABadFieldSpoilsOnlyItself) {
  struct Case {
    std::string field, value, reason;
    bool partial;  // the field is read without its bad entry
  };
  // 2147483648 and -2147483649 lie one past each end of the int range. An empty value means the
  // field is removed from the text.
  std::vector<Case> cases{
      {"soldierCards", "[\"gezi_0\"]", "not an object of a text", false},
      {"soldierCards", "{\"gezi_0\": 5}", "entry \"gezi_0\" is not a text", true},
      {"taskBag", "{\"t1\": 1.5}", "entry \"t1\" is not a 32-bit whole number", true},
      {"soldierKill", "{\"x\": 2147483648}", "entry \"x\" is not a 32-bit whole number", true},
      {"soldierKilled", "{\"x\": -2147483649}", "entry \"x\" is not a 32-bit whole number", true},
      {"heroCardBag", "{\"h\": {\"id\": \"h\", \"level\": 2}}", "entry \"h\" is not a hero {id, level, price}", true},
      {"taskList", "\"t1\"", "not a list of texts", false},
      {"taskFinish", "[\"a\", null]", "item 1 is not a text", true},
      {"soldierAdd", "", "missing", false},
  };
  std::string good = Fixture("playerVo.json");
  PlayerVo original = PlayerVoJson::Read(good).record;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " = " + c.value);
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(good);
    if (c.value.empty())
      j.erase(c.field);
    else
      j[c.field] = nlohmann::ordered_json::parse(c.value);
    PlayerVoReadResult read = PlayerVoJson::Read(j.dump());
    ASSERT_TRUE(read.parsed);
    ASSERT_EQ(ProblemFields(read), std::vector<std::string>{c.field});
    EXPECT_EQ(read.problems[0].reason, c.reason);
    // A field of the wrong type counts as not read; one with bad entries counts as read, with the
    // rest kept.
    EXPECT_EQ(read.HasField(c.field), c.partial);
    EXPECT_EQ(read.problems[0].partial, c.partial);
    EXPECT_TRUE(read.HasField(c.field == "taskList" ? "soldierCards" : "taskList"));
    // The board stays as it was unless soldierCards is the damaged field: a list in its place
    // leaves no cells, while {"gezi_0": 5} keeps the cell, emptied.
    OrderedDic<std::string> board = original.soldierCards;
    if (c.field == "soldierCards") {
      board = {};
      if (c.partial) board.Set("gezi_0", "empty");
    }
    EXPECT_EQ(read.record.soldierCards, board);
    // The damaged bag's one hero lacks its price and is dropped, which leaves the bag empty.
    EXPECT_EQ(read.record.heroCardBag, c.field == "heroCardBag" ? OrderedDic<HeroCardVo>() : original.heroCardBag);
  }
}

TEST(PlayerVoJson, ABadEntrySpoilsOnlyItself) {
  std::string text = R"({"soldierCards": {"gezi_0": "dao_1", "gezi_1": null, "gezi_2": "qi_1"},
    "heroCardBag": {"h1": {"id": "h1", "level": "x", "price": 0}, "h2": {"id": "h2", "level": 3, "price": 1}},
    "soldierAdd": ["dao_1", 7, "qi_1"]})";
  PlayerVoReadResult read = PlayerVoJson::Read(text);
  ASSERT_TRUE(read.parsed);
  EXPECT_TRUE(read.HasField("soldierCards"));
  EXPECT_EQ(read.record.soldierCards.Keys(), (std::vector<std::string>{"gezi_0", "gezi_1", "gezi_2"}));
  EXPECT_EQ(read.record.soldierCards.Get("gezi_1", ""), "empty") << "a cell keeps its place, emptied";
  // Unlike a cell, a bad hero or list item is dropped.
  EXPECT_EQ(read.record.heroCardBag.Keys(), std::vector<std::string>{"h2"});
  EXPECT_EQ(read.record.soldierAdd, (std::vector<std::string>{"dao_1", "qi_1"}));
  EXPECT_FALSE(read.complete()) << "the damage is still reported, so a copy is kept";

  // A field full of bad entries names the first few and counts the rest.
  std::string many = "{\"taskBag\": {";
  // Of the 200 bad entries 5 are named one by one, and the sixth reason counts the other 195.
  for (int i = 0; i < 200; ++i) many += (i ? ", " : "") + ("\"t" + std::to_string(i) + "\": \"x\"");
  many += "}}";
  PlayerVoReadResult crowded = PlayerVoJson::Read(many);
  std::vector<std::string> reasons;
  // The text has no other field, so their missing problems are skipped.
  for (const PlayerVoFieldProblem& p : crowded.problems)
    if (p.field == "taskBag") reasons.push_back(p.reason);
  ASSERT_EQ(reasons.size(), 6u);
  EXPECT_EQ(reasons.back(), "195 more entries are not a 32-bit whole number");
}

TEST(PlayerVoJson, TextThatIsNoObjectIsRefusedWhole) {
  // Empty, cut off, valid JSON of another kind, or an object with text after it.
  for (const char* text : {"", "{\"soldierCards\": {", "null", "[]", "\"playerVo\"", "{} trailing"}) {
    SCOPED_TRACE(text);
    PlayerVoReadResult read = PlayerVoJson::Read(text);
    EXPECT_FALSE(read.parsed);
    EXPECT_FALSE(read.formatError.empty());
    EXPECT_FALSE(read.HasField("taskList"));
  }
  // An empty object is still an object, so it parses and each absent field is a problem of its
  // own.
  PlayerVoReadResult missing = PlayerVoJson::Read("{}");
  EXPECT_TRUE(missing.parsed);
  EXPECT_EQ(ProblemFields(missing), PlayerVoJson::FieldNames()) << "every field named, in saved order";
}
