// Stored values the game cannot use: read entry by entry, brought into range, never left to
// break the next action; one error line says what changed, and the record as it was is kept.
#include "ProfileFixture.h"
#include "engine/log/Log.h"
#include "engine/storage/SaveStore.h"
#include "profile/PlayerVoJson.h"

using namespace profiletest;

namespace {

// Saves an ordinary profile, damages the stored values from outside the game, then loads it again
// and checks what was repaired, logged and kept. MakePlayer writes the profile and closes the
// storage, so that Edit and EditRecord can open the same file directly. The Start that follows
// reads the damaged values and repairs them as it loads. A test that counts error lines must
// therefore create its log capture after the edits and before that Start.
class StoredValuesTest : public ProfileTest {
 protected:
  // A returning player with two heroes and five cards on the board.
  void MakePlayer() {
    UserDBManager& u = Start();
    u.UnLockHero("hero_1");
    u.UnLockHero("hero_2");
    for (const char* cell : {"gezi_3", "gezi_4", "gezi_5", "gezi_6", "gezi_7"}) u.SetCardValue(cell, "dao_1");
    u.SaveData();
    ProfileStorage::Close();
  }
  // Call this only after the storage is closed. A failed open returns from this helper alone, so
  // the test still runs on, against an unchanged file.
  void Edit(const std::function<void(engine::ProfileDatabase&)>& change) {
    engine::ProfileDatabase db;
    ASSERT_TRUE(db.Open(file_).ok());
    change(db);
  }
  // Replaces the first match only, and the searched text must equal the stored JSON exactly, key
  // order and spacing included. When it is not found, the lambda returns before Set and the record
  // stays as it was.
  void EditRecord(const std::string& from, const std::string& to) {
    Edit([&](engine::ProfileDatabase& db) {
      std::string text = *db.saves().Get("playerVo");
      size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << text;
      db.saves().Set("playerVo", text.replace(at, from.size(), to));
    });
  }
  size_t KeptCopies() {
    size_t n = 0;
    for (const std::string& key : ProfileStorage::Saves().Keys()) n += key.rfind("playerVo.broken-", 0) == 0;
    return n;
  }
};

}  // namespace

TEST_F(StoredValuesTest, OneBadEntryLosesOnlyItself) {
  struct Case {
    const char* what;
    std::string from, to;
  };
  const std::vector<Case> cases{
      {"a hero with level \"x\"", "\"id\":\"hero_1\",\"level\":1", "\"id\":\"hero_1\",\"level\":\"x\""},
      {"a null board cell", "\"gezi_5\":\"dao_1\"", "\"gezi_5\":null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a new profile the copy kept by the first case would still be there, and the second
    // would count two.
    FreshProfile();
    MakePlayer();
    EditRecord(c.from, c.to);
    engine::LogCapture log;
    UserDBManager& u = Start();
    EXPECT_EQ(ErrorLines(log).size(), 1u);
    EXPECT_EQ(KeptCopies(), 1u) << "the record as it was is kept";
    bool heroBroken = c.from.find("hero_1") != std::string::npos;
    EXPECT_EQ(u.HasHero("hero_1"), !heroBroken);
    EXPECT_TRUE(u.HasHero("hero_2"));
    // In the hero case the board is untouched and gezi_5 still holds dao_1; in the board case the
    // null cell reads as empty and both heroes stay.
    EXPECT_EQ(u.GetCardValue("gezi_5"), heroBroken ? "dao_1" : "empty");
    for (const char* cell : {"gezi_3", "gezi_4", "gezi_6", "gezi_7"}) EXPECT_EQ(u.GetCardValue(cell), "dao_1") << cell;
    EXPECT_EQ(u.playerVo.soldierCards.Keys(), UserDBManager::BoardCellNames()) << "every cell, in board order";
  }
}

TEST_F(StoredValuesTest, ValuesOutOfRangeAreBroughtIntoRangeWithOneLine) {
  MakePlayer();
  EditRecord("\"gezi_4\":\"dao_1\"", "\"gezi_4\":\"no_such_card\"");
  EditRecord("\"id\":\"hero_2\",\"level\":1,\"price\":0", "\"id\":\"hero_2\",\"level\":-3,\"price\":-1");
  Edit([](engine::ProfileDatabase& db) {
    db.prefs().SetInt("gold", -5);
    // The lowest 32-bit value, where subtracting even one before the range check would overflow.
    db.prefs().SetInt("getCardNum", INT32_MIN);
    db.prefs().SetInt("gameLevel", 99);
    db.prefs().SetInt("siginindex", 12);
  });
  engine::LogCapture log;
  UserDBManager& u = Start();
  std::vector<std::string> errors = ErrorLines(log);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Mentions(errors[0],
                       "\"gold\" -5 -> 0, \"getCardNum\" -2147483648 -> 1, \"gameLevel\" 99 -> 10, "
                       "\"siginindex\" 12 -> 6, board gezi_4 held the unknown card \"no_such_card\", "
                       "hero \"hero_2\" level -3 price -1 -> level 1 price 0"))
      << errors[0];
  EXPECT_EQ(u.gold, 0);
  EXPECT_EQ(u.GetBuyCardMoneny(), 420) << "the next card is priced as the first, not at a wrapped count";
  EXPECT_EQ(u.GetCardValue("gezi_4"), "empty");
  EXPECT_EQ(u.GetHeroLevel("hero_2"), 1);
  EXPECT_EQ(KeptCopies(), 1u);

  // Read before the second Start, to show that the first load wrote its repairs back instead of
  // holding them only in memory.
  std::map<std::string, std::string> stored = Stored();
  EXPECT_EQ(stored["gold"], "0");
  EXPECT_EQ(stored["getCardNum"], "1");
  engine::LogCapture again;
  Start();
  EXPECT_TRUE(ErrorLines(again).empty()) << "fixed once, for good";
}

TEST_F(StoredValuesTest, AHugeKillTableLoadsAndKeepsItsOrder) {
  MakePlayer();
  Edit([](engine::ProfileDatabase& db) {
    PlayerVoReadResult read = PlayerVoJson::Read(*db.saves().Get("playerVo"));
    // Counting down makes the insertion order k200000 to k1, which sorting the keys would turn
    // around. Each value equals the number in its key, so k7 must give 7.
    for (int i = 200000; i > 0; --i) read.record.soldierKilled.Set("k" + std::to_string(i), i);
    db.saves().Set("playerVo", PlayerVoJson::Write(read.record));
  });
  UserDBManager& u = Start();
  ASSERT_EQ(u.playerVo.soldierKilled.size(), 200000u);
  std::vector<std::string> keys = u.playerVo.soldierKilled.Keys();
  EXPECT_EQ(keys.front(), "k200000");
  EXPECT_EQ(keys.back(), "k1");
  EXPECT_EQ(u.playerVo.soldierKilled.Get("k7", 0), 7);
}
