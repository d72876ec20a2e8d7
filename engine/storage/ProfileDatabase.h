#pragma once
// One player's saved data: a SQLite file holding the preference store (int and string values by
// key) and the save store (text records by key). Every write is committed when its call returns;
// a Transaction groups writes into one atomic commit. While open it holds an exclusive lock, so a
// second running copy of the game is refused instead of writing over the first one's data.
// Owned by whoever loads the profile; the stores are views into it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/FileLock.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"

struct sqlite3;

namespace engine {

enum class StorageStatus {
  Ok,
  NotADatabase,  // the file exists but is not a database at all
  Corrupt,       // a database whose integrity check fails, or whose tables are not ours
  NewerVersion,  // written by a newer version of the game; left alone
  Locked,        // another running copy of the game has it open
  IoError,       // cannot be opened or created (message has the OS reason)
};
const char* StorageStatusName(StorageStatus status);

struct StorageOpenResult {
  StorageStatus status = StorageStatus::Ok;
  std::string message;  // empty when Ok
  bool ok() const { return status == StorageStatus::Ok; }
  // NotADatabase and Corrupt files can be moved aside (MoveAside) and a new one started.
  bool IsDamaged() const { return status == StorageStatus::NotADatabase || status == StorageStatus::Corrupt; }
};

class ProfileDatabase {
 public:
  static constexpr const char* kInMemory = ":memory:";
  static constexpr int kSchemaVersion = 1;

  ProfileDatabase();
  ~ProfileDatabase();
  ProfileDatabase(const ProfileDatabase&) = delete;
  ProfileDatabase& operator=(const ProfileDatabase&) = delete;

  // Opens (creating when missing) the database file, or kInMemory. Never throws; on any status
  // but Ok the database stays closed and the file is untouched.
  StorageOpenResult Open(const std::filesystem::path& file);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

  PreferenceStore& prefs() { return prefs_; }
  SaveStore& saves() { return saves_; }

  // Runs fn inside one transaction: commits when fn returns true and every write inside
  // succeeded, otherwise nothing of it is kept. Returns whether it was committed.
  bool WriteBatch(const std::function<bool()>& fn);
  bool InTransaction() const { return txDepth_ > 0; }
  // True once a write inside the open transaction failed: nothing of it will be kept, and the
  // writes still to come in it are refused.
  bool TransactionFailed() const { return txDepth_ > 0 && txFailed_; }

  // Hears of every write as it is made ("preference \"gold\"", "save record \"playerVo\"")
  // and of every commit of a transaction ("commit"). A write outside a transaction is on disk
  // when it is heard of; one inside it only once the "commit" follows. Lets a test stop the
  // program at each of these points. The observer must not write itself. Cleared by Close.
  using WriteObserver = std::function<void(const std::string& what)>;
  void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

  // Refuses any single value longer than this many bytes (a runaway save must not fill the disk).
  void SetValueSizeLimit(int bytes);

  // Statements prepared on the open connection (the stores keep theirs for reuse); 0 closed.
  int PreparedStatementCount() const;

  // "$XDG_DATA_HOME/<folder>/profile.db", else "~/.local/share/<folder>/profile.db", where the
  // program names its folder (one plain name); the folder is created. Nothing (and *error set)
  // when the name is not a plain name, no home is known or the folder cannot be made.
  static std::optional<std::filesystem::path> DefaultPath(std::string_view folder, std::string* error = nullptr);
  // Renames a damaged file to "<file>.broken-YYYYMMDD-HHMMSS" (local time; "-2" and so on when
  // taken) together with its "-wal" and "-shm" companions. Returns the new path of the file.
  // The database must not be open.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                        std::string* error = nullptr);

 private:
  friend class PreferenceStore;
  friend class SaveStore;
  friend class Transaction;
  StorageOpenResult OpenConnection(const std::filesystem::path& file);
  StorageOpenResult Fail(StorageStatus status, std::string message);
  bool Exec(const char* sql);
  // Reports a failed write: logs it and dooms the open transaction, if any.
  bool WriteFailed(const std::string& what, int rc);
  // Reports a write that went through to the observer; always true.
  bool Wrote(std::string_view kind, std::string_view key);
  // Writes are refused while the database is closed or the transaction they belong to failed.
  bool CanWrite(const std::string& what);
  std::string LastError() const;

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  FileLock lock_;
  PreferenceStore prefs_;
  SaveStore saves_;
  int txDepth_ = 0;
  bool txFailed_ = false;
  uint64_t generation_ = 0;  // counts opens, so a Transaction outliving a Close stays inert
  WriteObserver observer_;
};

// Groups the writes made while it lives into one commit. Ends with Commit() or Rollback();
// going out of scope without either rolls back. Nested transactions join their outer one: a
// failure anywhere inside dooms the whole outer transaction.
class Transaction {
 public:
  explicit Transaction(ProfileDatabase& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // True when every write inside succeeded and the commit went through; otherwise everything
  // since the transaction began is undone.
  bool Commit();
  void Rollback();
  bool IsActive() const;

 private:
  ProfileDatabase& db_;
  int level_ = 0;
  uint64_t generation_ = 0;
  bool done_ = true;
};

}  // namespace engine
