/*
 * Checks the storage of a player's profile: typed preferences and text save records kept in one
 * SQLite database file. The tests reach both stores through a ProfileDatabase, which has to be
 * opened first and which holds a lock on its file until it is closed. Writes made inside a
 * Transaction or WriteBatch share one fate, and a single failed write dooms the outermost one.
 * Crashes and second copies of the game are played by forked child processes, which report back
 * through their exit code. Scratch folders hold the files, and snapshots of a folder show whether
 * a refused or failed open altered something.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/storage/ProfileDatabase.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Every file in the folder with the size and a digest of its bytes, to prove nothing was touched
// (the empty lock files the database keeps beside its files aside).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Keyed by file name, so the order in which the folder is listed does not matter when two
  // snapshots are compared. The digests are compared only within one run, which is as far as
  // std::hash promises equal results.
  std::map<std::string, std::string> files;
  for (auto& e : fs::directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() == ".lock") continue;
    std::string bytes = ScratchFolder::Read(e.path());
    files[e.path().filename().string()] =
        std::to_string(bytes.size()) + " bytes, digest " + std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

// Runs fn in a child process and returns its exit code (the child never returns to the tests).
int InChild(const std::function<int()>& fn) {
  // The child starts as a copy of the test process, so a failed expectation in it would never
  // reach the parent's results. That is why fn has to tell its outcome through the returned
  // number.
  pid_t pid = fork();
  // _exit skips exit handlers, static destructors and the flushing of copied output buffers, which
  // belong to the parent. Objects local to fn are still destroyed when it returns, so a database
  // opened there closes normally unless fn calls _exit itself.
  if (pid == 0) _exit(fn());
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gives -1, so a crash cannot pass for the expected 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(PreferenceStore, IntsAndStringsByKey) {
  ProfileDatabase db;
  ASSERT_TRUE(db.Open(ProfileDatabase::kInMemory).ok());
  PreferenceStore& prefs = db.prefs();
  EXPECT_EQ(prefs.GetInt("gold", 2400), 2400) << "a missing key gives the default";
  EXPECT_FALSE(prefs.HasKey("gold"));

  EXPECT_TRUE(prefs.SetInt("gold", INT_MAX));
  EXPECT_TRUE(prefs.SetInt("diamond", INT_MIN));
  EXPECT_TRUE(prefs.SetString("scene", "scene_2"));
  EXPECT_TRUE(prefs.SetString("tip", "金币不足"));
  EXPECT_TRUE(prefs.SetString("blank", ""));
  EXPECT_EQ(prefs.GetInt("gold"), INT_MAX);
  EXPECT_EQ(prefs.GetInt("diamond"), INT_MIN);
  EXPECT_EQ(prefs.GetString("tip"), "金币不足");
  EXPECT_TRUE(prefs.HasKey("blank")) << "an empty text is a value, not an absence";
  EXPECT_EQ(prefs.GetString("blank", "x"), "");

  // A key holds one kind of value; read as the other kind it is absent.
  EXPECT_EQ(prefs.GetInt("scene", -1), -1);
  EXPECT_EQ(prefs.GetString("gold", "none"), "none");
  // Writing the other kind replaces the value together with its kind. "gold" is text from here on,
  // and "scene" becomes a number just below.
  EXPECT_TRUE(prefs.SetString("gold", "2400"));
  EXPECT_EQ(prefs.GetInt("gold", 7), 7) << "a number written as text is still text";
  EXPECT_TRUE(prefs.SetInt("scene", 3));
  EXPECT_EQ(prefs.GetString("scene", "gone"), "gone");

  // The entries come sorted by key: blank, diamond, gold, scene, tip. Five entries also show that
  // the two changes of kind left no second row behind.
  auto all = prefs.All();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].key, "blank");
  EXPECT_EQ(all[1].key, "diamond");
  // std::get throws when the variant holds the other kind, so these lines check the kind as well
  // as the value.
  EXPECT_EQ(std::get<int>(all[1].value), INT_MIN);
  EXPECT_EQ(std::get<std::string>(all[2].value), "2400");
  EXPECT_EQ(std::get<int>(all[3].value), 3);

  db.saves().Set("playerVo", "{}");
  EXPECT_TRUE(prefs.DeleteKey("gold"));
  // The result says that the deletion worked, not that there was something to delete.
  EXPECT_TRUE(prefs.DeleteKey("never there"));
  EXPECT_FALSE(prefs.HasKey("gold"));
  EXPECT_TRUE(prefs.DeleteAll());
  EXPECT_TRUE(prefs.All().empty());
  EXPECT_TRUE(db.saves().Has("playerVo")) << "clearing preferences keeps the save records";
}

TEST(SaveStore, RecordsByKey) {
  ProfileDatabase db;
  ASSERT_TRUE(db.Open(ProfileDatabase::kInMemory).ok());
  SaveStore& saves = db.saves();
  EXPECT_FALSE(saves.Get("playerVo"));
  std::string big(300000, 'x');
  big[1234] = '\0';  // records are arbitrary text, embedded zero bytes included
  EXPECT_TRUE(saves.Set("playerVo", big));
  EXPECT_TRUE(saves.Set("empty", ""));
  // The comparison covers the full length of the string, so a record cut off at the zero byte
  // would fail here.
  EXPECT_EQ(saves.Get("playerVo"), big);
  // Get returns an optional. An empty record compares equal to "", while a missing one would not,
  // which keeps the two apart.
  EXPECT_EQ(saves.Get("empty"), "");
  EXPECT_TRUE(saves.Set("playerVo", "v2"));
  EXPECT_EQ(saves.Get("playerVo"), "v2");
  // The keys come back sorted, and "playerVo" appears once although it was set twice.
  EXPECT_EQ(saves.Keys(), (std::vector<std::string>{"empty", "playerVo"}));
  EXPECT_TRUE(saves.Delete("empty"));
  EXPECT_FALSE(saves.Has("empty"));
}

TEST(ProfileDatabase, ClosedDatabaseReadsDefaultsAndRefusesWrites) {
  ProfileDatabase db;
  LogCapture log;
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.prefs().GetInt("gold", 5), 5);
  EXPECT_FALSE(db.prefs().SetInt("gold", 1));
  EXPECT_FALSE(db.saves().Set("playerVo", "{}"));
  // The callback itself asks for a commit, so the refusal can only come from the closed database.
  EXPECT_FALSE(db.WriteBatch([] { return true; }));
  EXPECT_TRUE(log.Contains("Storage: cannot write preference \"gold\": the profile is not open"));
}

TEST(ProfileDatabase, EveryWriteSurvivesAReopenAndACrash) {
  ScratchFolder dir;
  const fs::path file = dir / "profile.db";
  {
    // The inner scope closes the database before the child runs. Were it still open, its lock
    // would make the child's Open fail and the child return 1.
    ProfileDatabase db;
    ASSERT_TRUE(db.Open(file).ok());
    db.prefs().SetInt("gold", 2400);
    db.prefs().SetString("lastLoginTime", "1700000000");
    db.saves().Set("playerVo", R"({"cards":[1,2]})");
  }
  EXPECT_TRUE(fs::exists(file));
  // A process that dies without closing keeps what its calls returned from, and loses the
  // transaction it had not committed.
  EXPECT_EQ(InChild([&] {
              ProfileDatabase db;
              if (!db.Open(file).ok()) return 1;
              // Written outside a transaction, this value is committed by the time the call
              // returns, so it has to outlive the crash.
              db.prefs().SetInt("gold", 99);
              Transaction tx(db);
              db.prefs().SetInt("diamond", 5);
              db.saves().Set("playerVo", "half written");
              // Leaving from inside the lambda skips the destructors of tx and db: nothing rolls
              // back or closes. The half-done transaction is left for the next Open to discard.
              _exit(0);
            }),
            0);
  ProfileDatabase db;
  StorageOpenResult r = db.Open(file);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(db.prefs().GetInt("gold"), 99);
  EXPECT_EQ(db.prefs().GetString("lastLoginTime"), "1700000000");
  EXPECT_FALSE(db.prefs().HasKey("diamond"));
  EXPECT_EQ(db.saves().Get("playerVo"), R"({"cards":[1,2]})");
}

TEST(ProfileDatabase, ABatchCommitsWhollyOrNotAtAll) {
  ScratchFolder dir;
  const fs::path file = dir / "profile.db";
  ProfileDatabase db;
  ASSERT_TRUE(db.Open(file).ok());
  db.prefs().SetInt("gold", 100);
  db.saves().Set("playerVo", "old");

  // The callback gives up half way.
  EXPECT_FALSE(db.WriteBatch([&] {
    db.prefs().SetInt("gold", 50);
    db.saves().Set("playerVo", "new");
    return false;
  }));
  EXPECT_EQ(db.prefs().GetInt("gold"), 100);
  EXPECT_EQ(db.saves().Get("playerVo"), "old");

  // A write fails half way: the writes before it are undone too, the ones after it refused.
  db.SetValueSizeLimit(64);
  {
    LogCapture log;
    // The callback returns true and the batch still fails, because the failed write is remembered.
    // The later write of "diamond" is refused without a log line of its own, hence the single line
    // expected below.
    EXPECT_FALSE(db.WriteBatch([&] {
      EXPECT_TRUE(db.prefs().SetInt("gold", 50));
      EXPECT_FALSE(db.saves().Set("playerVo", std::string(1000, 'x')));
      EXPECT_FALSE(db.prefs().SetInt("diamond", 9));
      return true;
    }));
    ASSERT_EQ(log.lines().size(), 1u) << "one line for the failed write";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The rest of the line is the reason for the failure, which is left open.
    EXPECT_EQ(log.lines()[0].text.rfind("Storage: cannot write save record \"playerVo\": ", 0), 0u)
        << log.lines()[0].text;
  }
  EXPECT_EQ(db.prefs().GetInt("gold"), 100);
  EXPECT_FALSE(db.prefs().HasKey("diamond"));

  // An exception unwinds through the batch and rolls it back.
  EXPECT_THROW(db.WriteBatch([&]() -> bool {
    db.prefs().SetInt("gold", 1);
    throw std::runtime_error("bad record");
  }),
               std::runtime_error);
  EXPECT_EQ(db.prefs().GetInt("gold"), 100);
  EXPECT_FALSE(db.InTransaction());

  // A failure in a nested transaction dooms the outer one.
  {
    LogCapture log;
    Transaction outer(db);
    db.prefs().SetInt("gold", 7);
    {
      // The inner transaction ends before the outer one tries to commit, yet its failure stays
      // with the outer one. The first write to "gold", which had succeeded, is undone with it.
      Transaction inner(db);
      db.saves().Set("playerVo", std::string(1000, 'y'));
      EXPECT_FALSE(inner.Commit());
    }
    EXPECT_FALSE(outer.Commit());
    // The two refused commits add no lines; only the write that failed is logged.
    EXPECT_EQ(log.lines().size(), 1u);
  }
  EXPECT_EQ(db.prefs().GetInt("gold"), 100);

  // And a good batch lands whole, readable inside it before the commit.
  EXPECT_TRUE(db.WriteBatch([&] {
    db.prefs().SetInt("gold", 300);
    db.saves().Set("playerVo", "saved");
    // The read sees the batch's own uncommitted value. Had it seen the old 100, the callback would
    // have returned false and rolled everything back.
    return db.prefs().GetInt("gold") == 300;
  }));
  // Reopening makes the values come from the file and not from anything the open database might
  // have kept in memory.
  db.Close();
  ASSERT_TRUE(db.Open(file).ok());
  EXPECT_EQ(db.prefs().GetInt("gold"), 300);
  EXPECT_EQ(db.saves().Get("playerVo"), "saved");
}

TEST(ProfileDatabase, TheObserverHearsEachWriteAndOnlyTheOutermostCommit) {
  ProfileDatabase db;
  ASSERT_TRUE(db.Open(ProfileDatabase::kInMemory).ok());
  std::vector<std::string> heard;
  db.SetWriteObserver([&heard](const std::string& what) { heard.push_back(what); });
  // A write outside a transaction is reported by itself, with no "commit" after it.
  db.prefs().SetInt("gold", 1);
  {
    Transaction outer(db);
    db.saves().Set("playerVo", "{}");
    {
      Transaction inner(db);
      db.prefs().SetString("scene", "scene_2");
      // The inner commit succeeds but is not announced, since the outer transaction can still undo
      // its work.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_FALSE(db.TransactionFailed());
    EXPECT_TRUE(outer.Commit());
  }
  {
    Transaction dropped(db);
    // The deletion is heard as it happens although the rollback then takes it back. A report of a
    // write is therefore no proof that it lasted; inside a transaction only "commit" tells that.
    db.prefs().DeleteKey("gold");
  }  // rolled back: no commit to hear of
  db.SetValueSizeLimit(8);
  {
    LogCapture log;
    Transaction failing(db);
    db.saves().Set("playerVo", std::string(100, 'x'));
    // The flag is raised by the failed write itself, before a commit is attempted, so code inside
    // a transaction can stop early.
    EXPECT_TRUE(db.TransactionFailed());
    EXPECT_FALSE(failing.Commit());
  }
  EXPECT_FALSE(db.TransactionFailed()) << "only while the failed transaction is open";
  // Five entries: the lone write, the two nested writes, the one outer commit and the deletion
  // that was rolled back. The oversized record failed and is not among them.
  EXPECT_EQ(heard, (std::vector<std::string>{"preference \"gold\"", "save record \"playerVo\"", "preference \"scene\"",
                                             "commit", "preference \"gold\""}));
  db.Close();
  ASSERT_TRUE(db.Open(ProfileDatabase::kInMemory).ok());
  db.prefs().SetInt("gold", 2);
  EXPECT_EQ(heard.size(), 5u) << "closing forgets the observer";
}

TEST(ProfileDatabase, ASecondCopyOfTheGameIsRefusedAndChangesNothing) {
  ScratchFolder dir;
  const fs::path file = dir / "profile.db";
  ProfileDatabase db;
  ASSERT_TRUE(db.Open(file).ok());
  db.prefs().SetInt("gold", 2400);
  auto before = Snapshot(dir.path());

  EXPECT_EQ(InChild([&] {
              ProfileDatabase other;
              StorageOpenResult r = other.Open(file);
              // Each way to fail has its own exit code, so the number in the test output names the
              // cause: 10 plus the status for an unexpected result of Open, 2 for the wrong
              // message, 3 for a write that was accepted.
              if (r.status != StorageStatus::Locked) return 10 + static_cast<int>(r.status);
              if (r.message.find("another running copy of the game") == std::string::npos) return 2;
              // The refused write below logs a line. The echo is turned off in the child alone, so
              // the parent's setting stays as it was.
              Log::SetEchoToStderr(false);
              return other.prefs().SetInt("gold", 0) ? 3 : 0;
            }),
            0);
  EXPECT_EQ(Snapshot(dir.path()), before);
  EXPECT_EQ(db.prefs().GetInt("gold"), 2400);

  // POSIX record locks do not conflict within one process, so a refusal between two processes does
  // not prove this case and it is checked apart.
  ProfileDatabase sameProcess;
  EXPECT_EQ(sameProcess.Open(file).status, StorageStatus::Locked) << "refused within one process too";

  db.Close();
  EXPECT_EQ(InChild([&] {
              ProfileDatabase other;
              // The && binds tighter than the ?:, so 0 is returned only when the open succeeds and
              // the value is right.
              return other.Open(file).ok() && other.prefs().GetInt("gold") == 2400 ? 0 : 1;
            }),
            0)
      << "closing gives the profile up";
}

// A profile that an object of static storage keeps open is closed while the process exits,
// after whatever was made later than that object is gone (the lock's own records among them).
TEST(ProfileDatabaseDeathTest, AProfileHeldByAStaticObjectClosesCleanlyAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process that opens nothing before
  ScratchFolder dir;
  const fs::path file = dir / "profile.db";
  // std::exit runs static destructors, which _exit would not, so "held" is closed in the middle of
  // the exit. Objects whose construction finished after its own, such as statics first used inside
  // Open, are already destroyed by then. A crash there would end the process by a signal and fail
  // the check for code 0; code 2 means the profile never opened.
  EXPECT_EXIT(
      {
        static ProfileDatabase held;
        if (!held.Open(file).ok()) std::exit(2);
        Log::SetEchoToStderr(false);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ProfileDatabase, TheLockHoldsWhateverPathReachesTheFile) {
  ScratchFolder dir;
  const fs::path file = dir / "profile.db";
  ProfileDatabase db;
  ASSERT_TRUE(db.Open(file).ok());
  fs::create_directory(dir / "elsewhere");
  fs::create_symlink(file, dir / "elsewhere" / "symlink.db");
  // A hard link is a second name for the same file and leads back to no other path. Resolving
  // links is enough for the two symbolic cases, but this one needs the identity of the file
  // itself.
  fs::create_hard_link(file, dir / "elsewhere" / "hardlink.db");
  fs::create_symlink(dir / "elsewhere" / "symlink.db", dir / "chain.db");
  for (const char* name : {"elsewhere/symlink.db", "elsewhere/hardlink.db", "chain.db"}) {
    const fs::path other = dir / name;
    // POSIX drops a process's record locks on a file as soon as it closes any descriptor for that
    // file. A refused open in the same process could therefore cost the first database its lock,
    // which is why the child is tried after it, on every round.
    ProfileDatabase sameProcess;
    EXPECT_EQ(sameProcess.Open(other).status, StorageStatus::Locked) << name;
    EXPECT_EQ(InChild([&] {
                ProfileDatabase second;
                return second.Open(other).status == StorageStatus::Locked ? 0 : 1;
              }),
              0)
        << name;
  }
  // The refusals closed nothing of the first copy's: it still reads and writes.
  EXPECT_TRUE(db.prefs().SetInt("gold", 7));
  EXPECT_EQ(db.prefs().GetInt("gold"), 7);
  db.Close();
  ProfileDatabase viaLink;
  EXPECT_TRUE(viaLink.Open(dir / "elsewhere" / "hardlink.db").ok()) << "free again once the first copy closed";
  // The value written through the original name is found here, which shows that the link led to
  // the same profile and not to a new one.
  EXPECT_EQ(viaLink.prefs().GetInt("gold"), 7);
}

TEST(ProfileDatabase, DamagedFilesAreReportedAndCanBeMovedAside) {
  ScratchFolder dir;
  const fs::path garbage = dir / "garbage.db";
  // A file full of one letter has no SQLite header, so it is not recognised as a database at all.
  ScratchFolder::Write(garbage, std::string(4096, 'G'));
  ScratchFolder::Write(garbage.string() + "-wal", "old journal");

  // A real database with one of its table pages overwritten.
  const fs::path torn = dir / "torn.db";
  {
    ProfileDatabase db;
    ASSERT_TRUE(db.Open(torn).ok());
    // 300 values of 100 characters make at least 30000 bytes, so the data spreads over many pages
    // of 4096 bytes and there is a table page to damage.
    for (int i = 0; i < 300; ++i) db.prefs().SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  {
    std::string bytes = ScratchFolder::Read(torn);
    // Makes sure the second page exists before the loop writes into it.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Overwrites bytes 4112 to 8191, the second block of 4096 without its first 16 bytes. The
    // first block with the file header stays whole, so the file still passes for a database and is
    // reported as Corrupt, not NotADatabase.
    for (size_t i = 4096 + 16; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
    ScratchFolder::Write(torn, bytes);
  }

  struct Case {
    fs::path file;
    StorageStatus status;
  } cases[] = {{garbage, StorageStatus::NotADatabase}, {torn, StorageStatus::Corrupt}};
  for (const auto& c : cases) {
    // Taken anew for each case and compared after the failed open, with db still alive.
    auto before = Snapshot(dir.path());
    ProfileDatabase db;
    StorageOpenResult r = db.Open(c.file);
    EXPECT_EQ(r.status, c.status) << c.file << ": " << r.message;
    EXPECT_TRUE(r.IsDamaged());
    EXPECT_EQ(r.message.rfind(c.file.string() + ": ", 0), 0u) << "names the file: " << r.message;
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << "one line: " << r.message;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(Snapshot(dir.path()), before) << "a failed open leaves the file and its journal alone";
  }

  // The new name carries the time of the move. A fixed clock makes it predictable and lets both
  // moves below fall in the same second.
  ManualClockScope clock(Clock::FromCivil(2024, 3, 15, 14, 25, 1));
  std::string error;
  auto moved = ProfileDatabase::MoveAside(garbage, &error);
  ASSERT_TRUE(moved) << error;
  EXPECT_EQ(*moved, dir / "garbage.db.broken-20240315-142501");
  EXPECT_EQ(ScratchFolder::Read(*moved), std::string(4096, 'G'));
  // SQLite finds a journal by adding "-wal" to the database's name. It has to follow the new name,
  // and one left behind could be taken for the journal of the next profile at the old path.
  EXPECT_EQ(ScratchFolder::Read(moved->string() + "-wal"), "old journal") << "the journal goes with it";
  EXPECT_FALSE(fs::exists(garbage));
  EXPECT_FALSE(fs::exists(garbage.string() + "-wal"));

  // A second bad file in the same second gets its own name.
  ScratchFolder::Write(garbage, "again");
  auto second = ProfileDatabase::MoveAside(garbage, &error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(*second, dir / "garbage.db.broken-20240315-142501-2");
  // With nothing to move the result is empty; no file name is made up.
  EXPECT_FALSE(ProfileDatabase::MoveAside(dir / "missing.db", &error));

  ProfileDatabase fresh;
  ASSERT_TRUE(fresh.Open(garbage).ok()) << "a new profile starts where the bad one was";
  EXPECT_TRUE(fresh.prefs().SetInt("gold", 1));
}

TEST(ProfileDatabase, FilesItCannotUseAreReportedWithTheReason) {
  ScratchFolder dir;
  ProfileDatabase db;
  // Open creates a missing file but not a missing folder, and the system's own error text is
  // passed on in the message.
  StorageOpenResult r = db.Open(dir / "no such folder" / "profile.db");
  EXPECT_EQ(r.status, StorageStatus::IoError);
  EXPECT_NE(r.message.find("No such file or directory"), std::string::npos) << r.message;

  fs::create_directories(dir / "a folder.db");
  // The same object is used again after a failed open, so a failure must leave it ready for
  // another try.
  r = db.Open(dir / "a folder.db");
  EXPECT_EQ(r.status, StorageStatus::IoError);
  EXPECT_NE(r.message.find("not a regular file"), std::string::npos) << r.message;

  // A profile from a newer game (schema number in the file header) is left alone.
  const fs::path newer = dir / "newer.db";
  {
    ProfileDatabase made;
    ASSERT_TRUE(made.Open(newer).ok());
    made.prefs().SetInt("gold", 1);
  }
  std::string bytes = ScratchFolder::Read(newer);
  // The header of a SQLite file is 100 bytes long, so the four bytes changed next are known to
  // exist.
  ASSERT_GE(bytes.size(), 100u);
  // The number is stored with its highest byte first, so 0, 0, 0, 9 reads as schema 9.
  bytes[60] = 0, bytes[61] = 0, bytes[62] = 0, bytes[63] = 9;  // the header's user version
  ScratchFolder::Write(newer, bytes);
  r = db.Open(newer);
  EXPECT_EQ(r.status, StorageStatus::NewerVersion) << r.message;
  // Not counting this as damage matters: a caller that moves damaged files aside would otherwise
  // take away a good profile because the game is older than it.
  EXPECT_FALSE(r.IsDamaged());
  EXPECT_EQ(ScratchFolder::Read(newer), bytes);
}

TEST(ProfileDatabase, DefaultLocationFollowsTheDataHome) {
  ScratchFolder dir;
  // The environment belongs to the whole process, so the old values are put back at the end for
  // later tests. They are copied into strings because setenv may invalidate the pointer getenv
  // returned.
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  // Kept apart from the text because an unset variable and an empty one both give "" above.
  bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;

  setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
  auto p = ProfileDatabase::DefaultPath("some-game");
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, dir / "data" / "some-game" / "profile.db") << "the folder the program names";
  EXPECT_TRUE(fs::is_directory(dir / "data" / "some-game")) << "the folder is made";
  // An empty name or "." would mean the data home itself, ".." its parent and "a/b" a folder two
  // levels down. "/abs" would replace the whole path, since joining an absolute path discards what
  // stands before it.
  for (const char* bad : {"", ".", "..", "a/b", "/abs"}) {
    std::string why;
    EXPECT_FALSE(ProfileDatabase::DefaultPath(bad, &why)) << bad;
    EXPECT_NE(why.find("is not a folder name"), std::string::npos) << why;
  }

  // A relative data home is ignored, so the path falls back to .local/share under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", (dir / "home").c_str(), 1);
  p = ProfileDatabase::DefaultPath("some-game");
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, dir / "home" / ".local" / "share" / "some-game" / "profile.db");

  // A regular file stands where a parent folder is needed, so creating the game's folder has to
  // fail.
  ScratchFolder::Write(dir / "blocked", "a file where the folder should go");
  setenv("XDG_DATA_HOME", (dir / "blocked").c_str(), 1);
  std::string error;
  EXPECT_FALSE(ProfileDatabase::DefaultPath("some-game", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

  setenv("HOME", oldHome.c_str(), 1);
  if (hadXdg)
    setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}
