#include <sqlite3.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/storage/ProfileDatabase.h"

namespace engine {

// Savepoints rather than BEGIN: they nest, and the outermost RELEASE is the commit.
static std::string SavepointName(int level) { return "mb_tx_" + std::to_string(level); }

Transaction::Transaction(ProfileDatabase& db) : db_(db) {
  if (!db_.db_) {
    Log::Error("Storage: cannot begin a transaction: the profile is not open");
    return;
  }
  level_ = db_.txDepth_ + 1;
  generation_ = db_.generation_;
  std::string sql = "SAVEPOINT " + SavepointName(level_);
  if (!db_.Exec(sql.c_str())) {
    Log::Error("Storage: cannot begin a transaction: " + db_.LastError());
    level_ = 0;
    return;
  }
  db_.txDepth_ = level_;
  done_ = false;
}

Transaction::~Transaction() {
  if (IsActive()) Rollback();
}

bool Transaction::IsActive() const {
  return !done_ && db_.db_ && db_.generation_ == generation_ && db_.txDepth_ == level_;
}

bool Transaction::Commit() {
  if (!IsActive()) {
    done_ = true;
    return false;
  }
  if (db_.txFailed_) {
    Rollback();
    return false;
  }
  std::string sql = "RELEASE " + SavepointName(level_);
  if (!db_.Exec(sql.c_str())) {
    Log::Error("Storage: cannot commit: " + db_.LastError());
    db_.txFailed_ = true;
    Rollback();
    return false;
  }
  done_ = true;
  db_.txDepth_ = level_ - 1;
  // Only the outermost release is a commit; an inner one just joins its writes to the outer.
  if (level_ == 1) db_.Wrote("commit", {});
  return true;
}

void Transaction::Rollback() {
  if (!IsActive()) {
    done_ = true;
    return;
  }
  // SQLite may already have rolled the whole transaction back itself (after a full disk, say).
  if (!sqlite3_get_autocommit(db_.db_)) {
    std::string name = SavepointName(level_);
    std::string sql = "ROLLBACK TO " + name + "; RELEASE " + name;
    if (!db_.Exec(sql.c_str()) && level_ == 1) db_.Exec("ROLLBACK");
  }
  done_ = true;
  db_.txDepth_ = level_ - 1;
  if (db_.txDepth_ == 0) db_.txFailed_ = false;
}

}  // namespace engine
