/*
 * Puts a profile into a state that start-up cannot simply load, such as damaged, locked,
 * incomplete or absent, then opens it and compares the loaded player, the error log and what is
 * left on disk. The tests of a returning player share one path: MakeReturningPlayer leaves a
 * closed file, Edit changes it through a bare ProfileDatabase, and Start opens and loads it. The
 * profile has to be closed before its file is edited or rewritten. A LogCapture is created only
 * after the preparation, so it holds the lines of the recovery alone.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "ProfileFixture.h"
#include "engine/log/Log.h"
#include "profile/PlayerVoJson.h"

using namespace profiletest;
namespace fs = std::filesystem;

namespace {

// The std::string around the macro makes the + a string concatenation; the build has to define
// MB_TEST_DATA as the test data folder.
std::string FixturePath(const std::string& name) { return std::string(MB_TEST_DATA) + "/profile/" + name; }

class ProfileRecoveryTest : public ProfileTest {
 protected:
  // A returning player with some progress: 3000 gold, level 4, a hero, a card on gezi_10.
  void MakeReturningPlayer() {
    UserDBManager& u = Start();
    // A new profile has 2400 gold and level 1, so these two calls give the 3000 gold and level 4
    // that the tests look for.
    u.AddGold(600);
    u.GameLevelAdd(3);
    // The hero and the card live in the playerVo record, gold and level in the preference store,
    // so a test can lose one side and still find the other.
    u.UnLockHero("hero_1");
    u.SetCardValue("gezi_10", "qi_1");
    u.SaveData();
    tasks_ = u.playerVo.taskList;
    ProfileStorage::Close();
    // The next start happens at 16:00:00, not 15:00:00, so a stamp that was kept (kStart) differs
    // from one set anew.
    engine::Clock::Advance(kHour);
  }
  // Changes the closed profile file directly.
  void Edit(const std::function<void(engine::ProfileDatabase&)>& change) {
    engine::ProfileDatabase db;
    // A failed ASSERT leaves only this helper; the test that called it goes on with the file
    // unchanged.
    ASSERT_TRUE(db.Open(file_).ok());
    change(db);
  }
  // The task list as it was saved, for tests in which the record, or at least its tasks, must
  // survive.
  std::vector<std::string> tasks_;
};

}  // namespace

TEST_F(ProfileRecoveryTest, ADamagedFileIsMovedAsideAndANewProfileStarts) {
  struct Case {
    const char* what;
    std::function<std::string()> make;  // the bytes of the damaged file
  };
  std::vector<Case> cases{
      {"a file that is not a database", [] { return ScratchFolder::Read(FixturePath("not_a_database.db")); }},
      {"a profile whose pages were overwritten",
       [this] {
         // This runs inside the loop, after FreshProfile, so the player is built in an empty place
         // and at the starting time.
         MakeReturningPlayer();
         std::string bytes = ScratchFolder::Read(file_);
         // The first 100 bytes, SQLite's file header, stay as they are, so the file still looks
         // like a database while all its content is overwritten with characters from 'x' to '~'
         // (byte 100 becomes 'z', as 100 % 7 is 2).
         for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>('x' + i % 7);
         return bytes;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshProfile();
    std::string damaged = c.make();
    // An empty file is handled differently, by starting a new profile in place, so empty bytes
    // here would test the wrong path.
    ASSERT_FALSE(damaged.empty());
    ScratchFolder::Write(file_, damaged);

    engine::LogCapture log;
    ProfileOpenResult opened = ProfileStorage::Open(file_);
    EXPECT_EQ(opened.status, ProfileOpenStatus::Recovered) << opened.message;
    // A recovery counts as a successful start: the program goes on with the new profile.
    EXPECT_EQ(opened.ExitCode(), 0);
    EXPECT_EQ(opened.movedAside.parent_path(), file_.parent_path()) << "kept next to itself";
    EXPECT_EQ(ScratchFolder::Read(opened.movedAside), damaged) << "the damaged file is kept as it was";
    std::vector<std::string> errors = ErrorLines(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Mentions(errors[0], file_.string()));
    EXPECT_TRUE(Mentions(errors[0], opened.movedAside.string()));

    UserDBManager& u = *UserDBManager::Instance();
    u.InitUserDB();
    // These are a new player's values; in the second case the 3000 gold went with the overwritten
    // pages.
    EXPECT_EQ(u.gold, 2400);
    EXPECT_EQ(u.GetCardValue("gezi_3"), "dao_1");
    EXPECT_EQ(Stored()["isNewPlayer"], "\"No\"") << "the new profile lives in the original path";
    // FreshProfile removes only the profile and its -wal and -shm files, so the moved copy is
    // removed here.
    fs::remove(opened.movedAside);
  }
}

// A forked child plays the other copy. Two pipes keep the processes in step: the child sends 'y'
// once it holds the profile, then blocks until the parent sends 'q', so the checks in between run
// while the file is in use.
TEST_F(ProfileRecoveryTest, AProfileInUseByAnotherCopyOfTheGameIsLeftAlone) {
  // This also closes the profile before the fork; an SQLite connection must not be carried into a
  // child process.
  MakeReturningPlayer();
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // The other copy: opens the profile, says so, and keeps it open until told to quit.
    char go = ProfileStorage::Open(file_).ok() ? 'y' : 'n';
    // Start-up writes stamps, so the child has already changed the profile before it reports.
    UserDBManager::Instance()->InitUserDB();
    (void)!write(toParent[1], &go, 1);
    (void)!read(toChild[0], &go, 1);
    // _exit runs no destructors and no TearDown, so the child neither returns into the test runner
    // nor cleans up the fixture the parent is still using.
    _exit(0);
  }
  char ready = 0;
  // Blocks until the child has opened the profile; opening it earlier here could win the race and
  // lock out the child instead.
  ASSERT_EQ(read(toParent[0], &ready, 1), 1);
  ASSERT_EQ(ready, 'y');
  // Both files are read after the child's writes and before the parent's attempt, so a later
  // difference could come only from that attempt.
  std::string before = ScratchFolder::Read(file_);
  std::string walBefore = ScratchFolder::Read(file_.string() + "-wal");

  engine::LogCapture log;
  ProfileOpenResult opened = ProfileStorage::Open(file_);
  EXPECT_EQ(opened.status, ProfileOpenStatus::Locked);
  EXPECT_EQ(opened.ExitCode(), ProfileStorage::kExitLocked);
  EXPECT_TRUE(Mentions(opened.message, file_.string())) << opened.message;
  EXPECT_TRUE(Mentions(opened.message, "another running copy")) << opened.message;
  EXPECT_EQ(ErrorLines(log), std::vector<std::string>{opened.message});
  EXPECT_FALSE(ProfileStorage::IsOpen());
  EXPECT_EQ(ScratchFolder::Read(file_), before);
  EXPECT_EQ(ScratchFolder::Read(file_.string() + "-wal"), walBefore);
  for (auto& entry : fs::directory_iterator(folder_.path()))
    EXPECT_FALSE(Mentions(entry.path().filename().string(), "broken")) << "nothing moved aside";

  char quit = 'q';
  // The child's read returns and it exits; waiting for it makes sure its hold on the file is gone
  // before Start.
  ASSERT_EQ(write(toChild[1], &quit, 1), 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(Start().gold, 3000) << "usable again once the other copy has quit";
}

TEST_F(ProfileRecoveryTest, AMissingRecordIsRebuiltAndEveryScalarKept) {
  MakeReturningPlayer();
  // Only the record goes; the preference store, with its returning-player marker, stays.
  Edit([](engine::ProfileDatabase& db) { db.saves().Delete("playerVo"); });

  engine::LogCapture log;
  UserDBManager& u = Start();
  std::vector<std::string> errors = ErrorLines(log);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "Profile: a returning player's saved data was incomplete; rebuilt as for a new player: \"playerVo\" "
            "(missing)");
  EXPECT_EQ(u.gold, 3000);
  EXPECT_EQ(u.gameLevel, 4);
  // Start ran at 16:00, so 15:00 here shows that the stamp was read and not set again.
  EXPECT_EQ(u.lastLoginTime, kStart) << "readable stamps are kept";
  EXPECT_EQ(u.taskRushTime, kNextMidnight);
  EXPECT_FALSE(u.HasHero("hero_1")) << "what only the record held is gone";
  EXPECT_EQ(u.GetCardValue("gezi_3"), "dao_1");
  EXPECT_EQ(u.GetCardValue("gezi_10"), "empty");
  EXPECT_EQ(u.playerVo.taskList.size(), 5u);
  PlayerVo rebuilt = u.playerVo;

  // The same capture goes on through the restart, so the first recovery's line has to be dropped
  // before checking for none.
  log.Clear();
  UserDBManager& again = Restart(10);
  EXPECT_TRUE(ErrorLines(log).empty()) << "the rebuilt record was saved";
  EXPECT_EQ(again.playerVo, rebuilt);
}

TEST_F(ProfileRecoveryTest, MissingOrUnreadableStampsAreSetFromNow) {
  MakeReturningPlayer();
  Edit([](engine::ProfileDatabase& db) {
    db.prefs().DeleteKey("taskRushTime");
    db.prefs().SetString("lastLoginTime", "yesterday");
    db.prefs().DeleteKey("offLineTime");
  });
  int64_t now = Now();

  engine::LogCapture log;
  UserDBManager& u = Start();
  std::vector<std::string> errors = ErrorLines(log);
  ASSERT_EQ(errors.size(), 1u);
  // One line covers all three keys, in the order the profile names them and not in the order of
  // the edits above.
  EXPECT_EQ(errors[0],
            "Profile: a returning player's saved data was incomplete; rebuilt as for a new player: "
            "\"lastLoginTime\" (unreadable: \"yesterday\"), \"taskRushTime\" (missing), \"offLineTime\" (missing)");
  EXPECT_EQ(u.lastLoginTime, now);
  EXPECT_EQ(u.offLineTime, now);
  // An hour has passed, but with the last-seen time lost the absence counts as zero seconds, so no
  // offline offer appears.
  EXPECT_FALSE(u.showOffLine);
  EXPECT_EQ(u.taskRushTime, kNextMidnight) << "the coming midnight, as on a first start";
  EXPECT_EQ(u.playerVo.taskList, tasks_) << "the readable record is kept as it was";
  EXPECT_TRUE(u.HasHero("hero_1"));
  EXPECT_EQ(u.GetCardValue("gezi_10"), "qi_1");

  std::map<std::string, std::string> stored = Stored();
  EXPECT_EQ(stored["lastLoginTime"], "\"" + std::to_string(now) + "\"");
  EXPECT_EQ(stored["taskRushTime"], "\"" + std::to_string(kNextMidnight) + "\"");
  EXPECT_EQ(stored["offLineTime"], "\"" + std::to_string(now) + "\"");
}

TEST_F(ProfileRecoveryTest, AnUnreadableRecordIsReplacedButKeptAside) {
  struct Case {
    std::string text;
    std::string named;  // what the error line names
    bool boardKept;
  };
  // The first three texts cost the whole record. The last one is empty only until Edit fills it
  // from the real record, which is why the loop takes each case by non-const reference.
  std::vector<Case> cases{
      {"{\"soldierCards\": {\"gezi_3\": \"dao_1\"", "\"playerVo\" (unreadable: not valid JSON", false},
      {"[1, 2, 3]", "\"playerVo\" (unreadable: not a JSON object)", false},
      {"", "\"playerVo\" (unreadable: not valid JSON", false},
      {"", "\"playerVo.heroCardBag\" (entry \"hero_1\" is not a hero {id, level, price})", true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Case& c = cases[i];
    SCOPED_TRACE(c.named);
    FreshProfile();
    MakeReturningPlayer();
    std::string stored;
    Edit([&](engine::ProfileDatabase& db) {
      if (c.boardKept) {
        // A record whose heroes were written wrongly: only that field is lost.
        std::string text = *db.saves().Get("playerVo");
        size_t at = text.find("\"level\":1");
        ASSERT_NE(at, std::string::npos) << text;
        // Replaces the nine characters "level":1 with a text value. The JSON stays valid, so only
        // the hero entry fails to read.
        c.text = text.replace(at, 9, "\"level\":\"one\"");
      }
      db.saves().Set("playerVo", c.text);
    });

    engine::LogCapture log;
    UserDBManager& u = Start();
    std::vector<std::string> errors = ErrorLines(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Mentions(errors[0], c.named)) << errors[0];
    EXPECT_EQ(u.gold, 3000);
    EXPECT_FALSE(u.HasHero("hero_1"));
    EXPECT_EQ(u.GetCardValue("gezi_10"), c.boardKept ? "qi_1" : "empty");
    EXPECT_EQ(u.playerVo.taskList.size(), 5u);
    if (c.boardKept) {
      EXPECT_EQ(u.playerVo.taskList, tasks_);
    }

    std::vector<std::string> keys;
    std::string kept;
    // Edit opens the file itself, so the running profile has to let go of it first.
    ProfileStorage::Close();
    Edit([&](engine::ProfileDatabase& db) {
      keys = db.saves().Keys();
      for (const std::string& key : keys)
        if (key != "playerVo") kept = *db.saves().Get(key);
      EXPECT_TRUE(PlayerVoJson::Read(*db.saves().Get("playerVo")).complete());
    });
    ASSERT_EQ(keys.size(), 2u);
    // The suffix is the local time of the recovery: 15:00:00 plus the hour added by
    // MakeReturningPlayer gives 160000.
    EXPECT_EQ(keys[1], "playerVo.broken-20240310-160000");
    EXPECT_TRUE(Mentions(errors[0], "kept under \"" + keys[1] + "\"")) << errors[0];
    EXPECT_EQ(kept, c.text) << "the record as it was";
  }
}

// Without the marker this could pass for a first start, but a readable record outweighs it: hero,
// tasks and stamps stay, and the marker is written again.
TEST_F(ProfileRecoveryTest, ARecordWithoutTheReturningMarkerIsNotReplaced) {
  MakeReturningPlayer();
  Edit([](engine::ProfileDatabase& db) { db.prefs().DeleteKey("isNewPlayer"); });
  engine::LogCapture log;
  UserDBManager& u = Start();
  EXPECT_EQ(ErrorLines(log),
            std::vector<std::string>{"Profile: a returning player's saved data was incomplete; rebuilt as for a new "
                                     "player: \"isNewPlayer\" (missing)"});
  EXPECT_TRUE(u.HasHero("hero_1"));
  EXPECT_EQ(u.playerVo.taskList, tasks_);
  EXPECT_EQ(u.lastLoginTime, kStart);
  EXPECT_EQ(Stored()["isNewPlayer"], "\"No\"");
}

TEST_F(ProfileRecoveryTest, ProfilesThatCannotBeOpenedGiveTheFailureExitCode) {
  fs::create_directories(file_);  // a folder where the file should be
  engine::LogCapture log;
  ProfileOpenResult opened = ProfileStorage::Open(file_);
  EXPECT_EQ(opened.status, ProfileOpenStatus::Failed);
  EXPECT_EQ(opened.ExitCode(), ProfileStorage::kExitFailed);
  EXPECT_EQ(ErrorLines(log), std::vector<std::string>{opened.message});
  // A folder at the path is left in place, unlike a damaged file, which is moved aside.
  EXPECT_TRUE(fs::is_directory(file_));
}

TEST_F(ProfileRecoveryTest, WithoutAPathTheProfileLivesInTheUsersDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
  ProfileOpenResult opened = ProfileStorage::Open({}, "merge-test");
  // The variable is restored before the first ASSERT, which would leave the test on failure and
  // pass the scratch path on to later tests. A variable that was unset is unset again, not set to
  // empty text.
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(opened.ok()) << opened.message;
  EXPECT_EQ(opened.path, folder_.path() / "merge-test" / "profile.db") << "the folder the program names";
  EXPECT_EQ(ProfileStorage::CurrentPath(), opened.path);
}

TEST_F(ProfileRecoveryTest, WithNothingOpenTheProfileFallsBackToMemoryOnce) {
  ProfileStorage::Close();
  engine::LogCapture log;
  UserDBManager& u = *UserDBManager::Instance();
  // The first change opens the memory profile and logs the line; the second finds it open and adds
  // no other.
  u.AddGold(5);
  u.AddDiamond(5);
  EXPECT_EQ(ErrorLines(log),
            std::vector<std::string>{"Profile: no profile file is open; this run's progress is kept in memory only"});
  EXPECT_TRUE(ProfileStorage::IsOpen());
  EXPECT_TRUE(ProfileStorage::CurrentPath().empty());
  // 2400 + 5: the memory profile starts from the usual defaults and takes writes like a file.
  EXPECT_EQ(ProfileStorage::Prefs().GetInt("gold"), 2405);
}
