/*
 * Reads and writes text records through five statements that are compiled once per open and then
 * reused. ProfileDatabase calls Prepare after the tables exist and Finalize before it closes the
 * connection. In between, reads bind a key and step, while writes first pass CanWrite and then
 * report to Wrote or WriteFailed. On a closed database reads come back empty and writes return
 * false.
 */
#include "engine/storage/SaveStore.h"

#include "engine/storage/ProfileDatabase.h"
#include "engine/storage/SqlStatement.h"

namespace engine {

namespace {

std::string What(std::string_view key) { return "save record \"" + std::string(key) + "\""; }

}  // namespace

SaveStore::SaveStore(ProfileDatabase& db)
    : db_(db),
      get_(std::make_unique<SqlStatement>()),
      set_(std::make_unique<SqlStatement>()),
      has_(std::make_unique<SqlStatement>()),
      delete_(std::make_unique<SqlStatement>()),
      keys_(std::make_unique<SqlStatement>()) {}

// Defined here because unique_ptr needs the complete SqlStatement to delete it, and the header
// only declares it.
SaveStore::~SaveStore() = default;

// Stops at the first failure and returns its code. Statements prepared before it stay until
// Finalize.
int SaveStore::Prepare() {
  sqlite3* db = db_.db_;
  int rc = SQLITE_OK;
  if (rc == SQLITE_OK) rc = get_->Prepare(db, "SELECT text FROM saves WHERE key = ?1");
  if (rc == SQLITE_OK) rc = set_->Prepare(db, "INSERT OR REPLACE INTO saves (key, text) VALUES (?1, ?2)");
  if (rc == SQLITE_OK) rc = has_->Prepare(db, "SELECT 1 FROM saves WHERE key = ?1");
  if (rc == SQLITE_OK) rc = delete_->Prepare(db, "DELETE FROM saves WHERE key = ?1");
  if (rc == SQLITE_OK) rc = keys_->Prepare(db, "SELECT key FROM saves ORDER BY key");
  return rc;
}

void SaveStore::Finalize() {
  for (auto* s : {get_.get(), set_.get(), has_.get(), delete_.get(), keys_.get()}) s->Finalize();
}

std::optional<std::string> SaveStore::Get(std::string_view key) const {
  if (!get_->IsPrepared()) return std::nullopt;
  StatementUse use(*get_);
  get_->BindText(1, key);
  // A read error looks the same to the caller as an absent key.
  if (get_->Step() != SQLITE_ROW) return std::nullopt;
  return get_->ColumnText(0);
}

bool SaveStore::Has(std::string_view key) const {
  if (!has_->IsPrepared()) return false;
  StatementUse use(*has_);
  has_->BindText(1, key);
  return has_->Step() == SQLITE_ROW;
}

bool SaveStore::Set(std::string_view key, std::string_view text) {
  if (!db_.CanWrite(What(key))) return false;
  StatementUse use(*set_);
  set_->BindText(1, key);
  // This result is checked because a text over the size limit is refused at binding, with
  // SQLITE_TOOBIG. The step is then skipped and the old record stays.
  int rc = set_->BindText(2, text);
  if (rc == SQLITE_OK) rc = set_->Step();
  return rc == SQLITE_DONE ? db_.Wrote("save record", key) : db_.WriteFailed(What(key), rc);
}

bool SaveStore::Delete(std::string_view key) {
  if (!db_.CanWrite(What(key))) return false;
  StatementUse use(*delete_);
  delete_->BindText(1, key);
  int rc = delete_->Step();
  // Deleting a key that does not exist also ends in SQLITE_DONE, so it returns true and the
  // observer hears of it.
  return rc == SQLITE_DONE ? db_.Wrote("save record", key) : db_.WriteFailed(What(key), rc);
}

std::vector<std::string> SaveStore::Keys() const {
  std::vector<std::string> out;
  if (!keys_->IsPrepared()) return out;
  StatementUse use(*keys_);
  while (keys_->Step() == SQLITE_ROW) out.push_back(keys_->ColumnText(0));
  return out;
}

}  // namespace engine
