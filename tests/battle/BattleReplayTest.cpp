// Seeded battles played to their end must give what they gave when they were recorded: the
// verdict, the frame the battle ended on, the gold, the frame of every kill on either side and
// the survivors' hit points and places to the bit. Any change to the battle's rules, its order
// of updates or its arithmetic shows here; a deliberate change of the battle records anew from
// the values the failure prints.
#include <cstdint>
#include <cstring>
#include <sstream>

#include "battle/BattleFixture.h"
#include "profile/UserDBManager.h"

namespace battletest {
namespace {

// FNV-1a over the bytes of the values fed to it.
class Fingerprint {
 public:
  template <class T>
  void Add(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

struct Outcome {
  BattleVerdict verdict = BattleVerdict::Undecided;
  int frames = 0, blueLeft = 0, redLeft = 0, gold = 0;
  uint64_t kills = 0, survivors = 0;
  bool operator==(const Outcome&) const = default;
};

// Printed as the table below spells it, so a deliberate change records anew by copying.
void PrintTo(const Outcome& o, std::ostream* os) {
  const char* verdict = o.verdict == BattleVerdict::Won    ? "Won"
                        : o.verdict == BattleVerdict::Lost ? "Lost"
                                                           : "Undecided";
  *os << "{BattleVerdict::" << verdict << ", " << o.frames << ", " << o.blueLeft << ", " << o.redLeft << ", " << o.gold
      << ", 0x" << std::hex << o.kills << "ull, 0x" << o.survivors << "ull}" << std::dec;
}

struct Replay {
  const char* name;  // the test's name
  int level;
  bool autoSkill;
  std::vector<const char*> cards;  // on the open cells, in the board's order
  Outcome recorded;
};

void PrintTo(const Replay& r, std::ostream* os) { *os << r.name; }

class BattleReplayTest : public BattleTest, public ::testing::WithParamInterface<Replay> {
 protected:
  Outcome Play(const Replay& r) {
    Profile().gameLevel = r.level;
    Profile().autoSkill = r.autoSkill;
    G().GameOnInit();
    size_t i = 0;
    for (const auto& entry : G().dicSoldierBlueCard) {
      Card* c = entry.second.get();
      if (!c || c->locked || i >= r.cards.size()) continue;
      Profile().SetCardValue(entry.first, r.cards[i++]);
    }
    G().RushCards();
    Frames(2);
    engine::Random::Seed(2024);
    G().RequestBattle();  // the battle starts with the next frame
    Outcome out;
    Fingerprint kills;
    int blue = Actors().GetAliveNum(true), red = Actors().GetAliveNum(false);
    do {
      Frames(1);
      ++out.frames;
      const int b = Actors().GetAliveNum(true), e = Actors().GetAliveNum(false);
      if (b != blue || e != red) {
        kills.Add(out.frames);
        kills.Add(b);
        kills.Add(e);
        blue = b;
        red = e;
      }
    } while (G().IsState(Game::GAME_STATE_PLAYING) && out.frames < 60 * 300);
    Fingerprint survivors;
    for (bool side : {true, false})
      for (BasicSoldier* u : Actors().GetList(side)) {
        survivors.Add(u->hp);
        const engine::Vec3 p = u->node()->position();
        survivors.Add(p.x);
        survivors.Add(p.y);
        survivors.Add(p.z);
      }
    out.verdict = G().battleVerdict;
    out.blueLeft = blue;
    out.redLeft = red;
    out.gold = G().battleGold;
    out.kills = kills.value();
    out.survivors = survivors.value();
    return out;
  }
};

const std::vector<const char*> kLevelTwentyBoard = {"dao_4",  "dun_4", "qiang_4", "gong_4", "fashi_4", "qishi_3",
                                                    "cike_3", "tou_3", "dao_3",   "gong_3", "dun_3",   "fashi_3"};

const Replay kReplays[] = {
    {"FirstLevelAFewSwordsmen",
     1,
     true,
     {"dao_2", "dao_1", "gong_1"},
     {BattleVerdict::Won, 594, 4, 0, 150, 0x4e9825a55af1ac3ull, 0xad4f5b707b55a3f6ull}},
    {"LevelTwentyTheUsualBoard",
     20,
     true,
     kLevelTwentyBoard,
     {BattleVerdict::Won, 924, 40, 0, 5502, 0xd2c2d98f64ec0bbfull, 0xf2652bffb8b05772ull}},
    {"LevelTwentyHeroesByHand",
     20,
     false,
     {"hero_blade", "hero_whirl", "hero_ranger", "hero_sage", "hero_knight", "qiang_4", "gong_4", "fashi_4", "tou_4"},
     {BattleVerdict::Won, 1023, 23, 0, 5502, 0xf4a4c54f17f3a602ull, 0x70bab0f1d650b691ull}},
    {"LevelThirtyHeroesByThemselves",
     30,
     true,
     {"hero_blade", "hero_whirl", "hero_ranger", "hero_sage", "hero_knight", "dao_5", "dun_5", "qiang_5", "gong_5",
      "fashi_5", "qishi_5", "cike_5", "tou_5", "dao_6", "gong_6"},
     {BattleVerdict::Won, 701, 79, 0, 12789, 0x8feb0559d6e90942ull, 0x72dd411fad3915eull}},
    {"LevelFortyFiveOutmatched",
     45,
     true,
     kLevelTwentyBoard,
     {BattleVerdict::Lost, 328, 0, 108, 0, 0x1f6c47a70bcf64ull, 0x9d40cc38fc078224ull}},
};

TEST_P(BattleReplayTest, EndsAsRecorded) { EXPECT_EQ(Play(GetParam()), GetParam().recorded); }

INSTANTIATE_TEST_SUITE_P(Seeded, BattleReplayTest, ::testing::ValuesIn(kReplays),
                         [](const ::testing::TestParamInfo<Replay>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace battletest
