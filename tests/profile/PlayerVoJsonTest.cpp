#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/ScratchFolder.h"
#include "profile/PlayerVoJson.h"

namespace {

std::string Fixture(const std::string& name) {
  std::string text = ScratchFolder::Read(std::string(MB_TEST_DATA) + "/profile/" + name);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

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

  PlayerVoReadResult empty = PlayerVoJson::Read(PlayerVoJson::Write(PlayerVo()));
  EXPECT_TRUE(empty.complete());
  EXPECT_EQ(empty.record, PlayerVo());
}

TEST(PlayerVoJson, ABadFieldSpoilsOnlyItself) {
  struct Case {
    std::string field, value, reason;
  };
  std::vector<Case> cases{
      {"soldierCards", "[\"gezi_0\"]", "not an object of a text"},
      {"soldierCards", "{\"gezi_0\": 5}", "entry \"gezi_0\" is not a text"},
      {"taskBag", "{\"t1\": 1.5}", "entry \"t1\" is not a 32-bit whole number"},
      {"soldierKill", "{\"x\": 2147483648}", "entry \"x\" is not a 32-bit whole number"},
      {"soldierKilled", "{\"x\": -2147483649}", "entry \"x\" is not a 32-bit whole number"},
      {"heroCardBag", "{\"h\": {\"id\": \"h\", \"level\": 2}}", "entry \"h\" is not a hero {id, level, price}"},
      {"taskList", "\"t1\"", "not a list of texts"},
      {"taskFinish", "[\"a\", null]", "item 1 is not a text"},
      {"soldierAdd", "", "missing"},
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
    EXPECT_FALSE(read.HasField(c.field));
    EXPECT_TRUE(read.HasField(c.field == "taskList" ? "soldierCards" : "taskList"));
    EXPECT_EQ(read.record.soldierCards, c.field == "soldierCards" ? OrderedDic<std::string>() : original.soldierCards);
    EXPECT_EQ(read.record.heroCardBag, c.field == "heroCardBag" ? OrderedDic<HeroCardVo>() : original.heroCardBag);
  }
}

TEST(PlayerVoJson, TextThatIsNoObjectIsRefusedWhole) {
  for (const char* text : {"", "{\"soldierCards\": {", "null", "[]", "\"playerVo\"", "{} trailing"}) {
    SCOPED_TRACE(text);
    PlayerVoReadResult read = PlayerVoJson::Read(text);
    EXPECT_FALSE(read.parsed);
    EXPECT_FALSE(read.formatError.empty());
    EXPECT_FALSE(read.HasField("taskList"));
  }
  PlayerVoReadResult missing = PlayerVoJson::Read("{}");
  EXPECT_TRUE(missing.parsed);
  EXPECT_EQ(ProblemFields(missing), PlayerVoJson::FieldNames()) << "every field named, in saved order";
}
