/*
 * Opens, checks and closes the SQLite file behind one profile, and gates the writes made to it.
 * Open vets the path and takes the file lock, then OpenConnection checks integrity, sets the
 * journal mode, refuses newer schemas, creates the tables and finally has both stores prepare
 * their statements. Close takes this down in order: statements, connection, lock. A save store
 * write asks CanWrite first and ends in Wrote or WriteFailed; a failure inside a transaction sets
 * txFailed_, which makes CanWrite refuse the rest.
 */
#include "engine/storage/ProfileDatabase.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/storage/SqlStatement.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS saves (key TEXT PRIMARY KEY NOT NULL, text TEXT NOT NULL) WITHOUT ROWID;";

StorageStatus StatusFor(int rc) {
  // The low byte is the primary result code; extended codes add detail above it.
  // SQLITE_BUSY_SNAPSHOT, 517, is 2 * 256 + 5, so the mask leaves 5, SQLITE_BUSY, and the status
  // is Locked.
  switch (rc & 0xFF) {
    case SQLITE_NOTADB:
      return StorageStatus::NotADatabase;
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // while opening: tables that are not ours
    case SQLITE_SCHEMA:
      return StorageStatus::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StorageStatus::Locked;
    default:
      return StorageStatus::IoError;
  }
}

// SQLite adopts the "-wal" next to any file it opens and deletes it on close, so a file that is
// plainly not a database is turned away before SQLite sees it.
bool LooksLikeDatabase(const fs::path& file, std::string& why) {
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec || size == 0) return true;  // missing or empty: a new database
  // The array is 16 bytes, 15 characters and the terminating NUL, and the NUL is part of the file
  // header too. Hence sizeof and memcmp rather than a string compare. A file of 5 bytes fails the
  // gcount test below.
  static const char kMagic[] = "SQLite format 3";
  char header[sizeof kMagic] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(header, sizeof header);
  if (in.gcount() == static_cast<std::streamsize>(sizeof header) && std::memcmp(header, kMagic, sizeof kMagic) == 0)
    return true;
  why = "file is not a database";
  return false;
}

}  // namespace

const char* StorageStatusName(StorageStatus status) {
  switch (status) {
    case StorageStatus::Ok:
      return "ok";
    case StorageStatus::NotADatabase:
      return "not a database";
    case StorageStatus::Corrupt:
      return "corrupt";
    case StorageStatus::NewerVersion:
      return "newer version";
    case StorageStatus::Locked:
      return "locked";
    case StorageStatus::IoError:
      return "i/o error";
  }
  return "unknown";
}

ProfileDatabase::ProfileDatabase() : prefs_(*this), saves_(*this) {}

ProfileDatabase::~ProfileDatabase() { Close(); }

StorageOpenResult ProfileDatabase::Open(const fs::path& file) {
  Close();
  // Counted for every attempt, even one that fails, so a number taken before this call never
  // matches again.
  ++generation_;
  path_ = file;
  if (file.empty()) return Fail(StorageStatus::IoError, "no profile file name given");
  // An in-memory database has no file to check or lock, so it goes straight to OpenConnection.
  if (file != kInMemory) {
    std::error_code ec;
    auto st = fs::status(file, ec);
    // A missing file passes, since SQLite will create it. fs::status follows links, so a link to a
    // regular file passes as well, while a folder or device is refused.
    if (!ec && fs::exists(st) && !fs::is_regular_file(st))
      return Fail(StorageStatus::IoError, file.string() + ": not a regular file");
    if (std::string why; !LooksLikeDatabase(file, why))
      return Fail(StorageStatus::NotADatabase, file.string() + ": " + why);
    // Lock before SQLite touches anything: a refused open must leave the file as it was. The
    // lock is on the database file itself, so every path that reaches it meets the same lock.
    switch (lock_.Acquire(file.string())) {
      case FileLock::Result::Acquired:
        break;
      case FileLock::Result::HeldElsewhere:
        return Fail(StorageStatus::Locked, lock_.error());
      case FileLock::Result::Failed:
        return Fail(StorageStatus::IoError, lock_.error());
    }
  }
  StorageOpenResult result = OpenConnection(file);
  if (!result.ok()) {
    // OpenConnection can fail halfway with a connection open and the lock held; Close drops both.
    // It also clears path_, which is set again so that path() still names the file that failed.
    Close();
    path_ = file;
  }
  return result;
}

// Only builds the result. It closes nothing, so after a failure in OpenConnection the cleanup is
// left to Open.
StorageOpenResult ProfileDatabase::Fail(StorageStatus status, std::string message) {
  return {status, std::move(message)};
}

StorageOpenResult ProfileDatabase::OpenConnection(const fs::path& file) {
  const std::string name = file.string();
  int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite opens lazily and hardly looks at the content here, so a failure is about reaching the
  // file. Damage shows up at the first statement below.
  if (rc != SQLITE_OK)
    return Fail(StatusFor(rc) == StorageStatus::Locked ? StorageStatus::Locked : StorageStatus::IoError,
                name + ": " + LastError());
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 250);

  // The integrity check reads every page header: garbage and torn files show up here.
  {
    SqlStatement check;
    // The 3 caps the number of problems reported, which keeps the message short. A healthy file
    // gives the single row "ok".
    rc = check.Prepare(db_, "PRAGMA quick_check(3)");
    if (rc != SQLITE_OK) return Fail(StatusFor(rc), name + ": " + LastError());
    std::string problems;
    while ((rc = check.Step()) == SQLITE_ROW) {
      std::string line = check.ColumnText(0);
      if (line == "ok") continue;
      for (char& c : line)
        if (c == '\n') c = ' ';
      problems += (problems.empty() ? "" : "; ") + line;
    }
    // Damage can also stop the check itself. The loop then ends on an error code instead of
    // SQLITE_DONE, and that code picks the status.
    if (rc != SQLITE_DONE) return Fail(StatusFor(rc), name + ": " + LastError());
    if (!problems.empty()) return Fail(StorageStatus::Corrupt, name + ": integrity check failed: " + problems);
  }
  {
    SqlStatement mode;
    rc = mode.Prepare(db_, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK) rc = mode.Step();
    if (rc != SQLITE_ROW) return Fail(StatusFor(rc), name + ": cannot switch to WAL: " + LastError());
  }
  // FULL: a commit is on disk when the call returns, even if the machine dies right after.
  if (!Exec("PRAGMA synchronous=FULL")) return Fail(StorageStatus::IoError, name + ": " + LastError());
  {
    SqlStatement version;
    rc = version.Prepare(db_, "PRAGMA user_version");
    if (rc == SQLITE_OK) rc = version.Step();
    if (rc != SQLITE_ROW) return Fail(StatusFor(rc), name + ": " + LastError());
    // A new file reads 0 and goes on to get its tables; with kSchemaVersion at 1, a file marked 2
    // is refused. This must come before the schema step, which would overwrite the newer number.
    int64_t found = version.ColumnInt(0);
    if (found > kSchemaVersion)
      return Fail(StorageStatus::NewerVersion,
                  name + ": made by a newer version of the game (schema " + std::to_string(found) + ")");
  }
  // Tables and version number are committed together, so a crash cannot leave one without the
  // other. On an existing profile IF NOT EXISTS makes the table part a no-op.
  std::string schema =
      std::string("BEGIN IMMEDIATE;") + kSchema + "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
  if (!Exec(schema.c_str())) {
    std::string why = LastError();
    Exec("ROLLBACK");
    return Fail(StatusFor(sqlite3_extended_errcode(db_)), name + ": cannot create tables: " + why);
  }
  // IF NOT EXISTS also accepts a foreign table that happens to be called prefs or saves. Compiling
  // the stores' statements is what reveals that its columns do not fit.
  if ((rc = prefs_.Prepare()) != SQLITE_OK || (rc = saves_.Prepare()) != SQLITE_OK)
    return Fail(StorageStatus::Corrupt, name + ": unexpected tables: " + LastError());
  return {};
}

void ProfileDatabase::Close() {
  prefs_.Finalize();
  saves_.Finalize();
  if (db_) {
    // An open transaction is rolled back by the close: only committed writes are kept.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  lock_.Release();
  txDepth_ = 0;
  txFailed_ = false;
  path_.clear();
  // Open begins with Close, so an observer has to be set after Open, not before.
  observer_ = nullptr;
}

bool ProfileDatabase::Exec(const char* sql) {
  return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int ProfileDatabase::PreparedStatementCount() const {
  int n = 0;
  for (sqlite3_stmt* s = db_ ? sqlite3_next_stmt(db_, nullptr) : nullptr; s; s = sqlite3_next_stmt(db_, s)) ++n;
  return n;
}

std::string ProfileDatabase::LastError() const {
  if (!db_) return "not open";
  std::string text = sqlite3_errmsg(db_);
  // Adds the operating system's reason when SQLite recorded one, such as a full disk or missing
  // permission.
  if (int err = sqlite3_system_errno(db_); err != 0) text += std::string(" (") + std::strerror(err) + ")";
  return text;
}

bool ProfileDatabase::CanWrite(const std::string& what) {
  if (!db_) {
    Log::Error("Storage: cannot write " + what + ": the profile is not open");
    return false;
  }
  return !txFailed_;  // the failure that doomed the transaction was reported already
}

bool ProfileDatabase::WriteFailed(const std::string& what, int /*rc*/) {
  Log::Error("Storage: cannot write " + what + ": " + LastError());
  // Outside a transaction the flag stays clear, so one failed write does not block the next.
  if (txDepth_ > 0) txFailed_ = true;
  return false;
}

bool ProfileDatabase::Wrote(std::string_view kind, std::string_view key) {
  if (observer_) observer_(key.empty() ? std::string(kind) : std::string(kind) + " \"" + std::string(key) + "\"");
  return true;
}

void ProfileDatabase::SetValueSizeLimit(int bytes) {
  // The limit belongs to the current connection: it does nothing while closed and must be set
  // again after each Open. SQLite ignores a negative value and applies the same limit to whole
  // rows and SQL text.
  if (db_) sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, bytes);
}

bool ProfileDatabase::WriteBatch(const std::function<bool()>& fn) {
  Transaction tx(*this);
  if (!tx.IsActive()) return false;
  // A true from fn is not enough: Commit still returns false if a write inside failed and fn
  // overlooked it.
  if (!fn()) {
    tx.Rollback();
    return false;
  }
  return tx.Commit();
}

}  // namespace engine
