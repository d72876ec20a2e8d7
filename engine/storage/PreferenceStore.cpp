/*
 * Reads and writes key/value preferences in the prefs table through six SQL statements that are
 * prepared once and reused. Prepare must succeed before the store is useful; until then reads give
 * the caller's default, false or an empty list. Writes first ask the ProfileDatabase whether
 * writing is allowed, then hand it the outcome, so its answer is what the caller gets.
 */
#include "engine/storage/PreferenceStore.h"

#include <limits>

#include "engine/storage/ProfileDatabase.h"
#include "engine/storage/SqlStatement.h"

namespace engine {

namespace {

std::string What(std::string_view key) { return "preference \"" + std::string(key) + "\""; }

// Values are written as 32-bit ints; anything wider was not written by us and saturates, the
// same for the game and for a dump.
int Saturated(int64_t v) {
  // Compared in 64 bits before narrowing, so a stored 3000000000 reads as 2147483647 rather than
  // wrapping to a negative number.
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

PreferenceStore::PreferenceStore(ProfileDatabase& db)
    : db_(db),
      get_(std::make_unique<SqlStatement>()),
      set_(std::make_unique<SqlStatement>()),
      has_(std::make_unique<SqlStatement>()),
      delete_(std::make_unique<SqlStatement>()),
      deleteAll_(std::make_unique<SqlStatement>()),
      all_(std::make_unique<SqlStatement>()) {}

// Defined here because unique_ptr can only delete a SqlStatement where that type is complete.
PreferenceStore::~PreferenceStore() = default;

// Stops at the first statement that fails and returns its SQLite code; those after it are not
// attempted. SQLite resolves table names while preparing, so prefs must already exist.
int PreferenceStore::Prepare() {
  sqlite3* db = db_.db_;
  int rc = SQLITE_OK;
  if (rc == SQLITE_OK) rc = get_->Prepare(db, "SELECT value FROM prefs WHERE key = ?1");
  if (rc == SQLITE_OK) rc = set_->Prepare(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
  if (rc == SQLITE_OK) rc = has_->Prepare(db, "SELECT 1 FROM prefs WHERE key = ?1");
  if (rc == SQLITE_OK) rc = delete_->Prepare(db, "DELETE FROM prefs WHERE key = ?1");
  if (rc == SQLITE_OK) rc = deleteAll_->Prepare(db, "DELETE FROM prefs");
  if (rc == SQLITE_OK) rc = all_->Prepare(db, "SELECT key, value FROM prefs ORDER BY key");
  return rc;
}

// SQLite will not fully close a connection while statements on it remain, so this belongs before
// the database is closed.
void PreferenceStore::Finalize() {
  for (auto* s : {get_.get(), set_.get(), has_.get(), delete_.get(), deleteAll_.get(), all_.get()}) s->Finalize();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  if (!get_->IsPrepared()) return defaultValue;
  StatementUse use(*get_);
  get_->BindText(1, key);
  // The stored type must match. SQLite would otherwise convert, reading the text "12" as 12; here
  // a string under this key gives the default, as a missing key does.
  if (get_->Step() != SQLITE_ROW || get_->ColumnType(0) != SQLITE_INTEGER) return defaultValue;
  return Saturated(get_->ColumnInt(0));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (!get_->IsPrepared()) return std::string(defaultValue);
  StatementUse use(*get_);
  get_->BindText(1, key);
  if (get_->Step() != SQLITE_ROW || get_->ColumnType(0) != SQLITE_TEXT) return std::string(defaultValue);
  return get_->ColumnText(0);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  if (!has_->IsPrepared()) return false;
  StatementUse use(*has_);
  has_->BindText(1, key);
  return has_->Step() == SQLITE_ROW;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  if (!db_.CanWrite(What(key))) return false;
  StatementUse use(*set_);
  set_->BindText(1, key);
  set_->BindInt(2, value);
  int rc = set_->Step();
  return rc == SQLITE_DONE ? db_.Wrote("preference", key) : db_.WriteFailed(What(key), rc);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!db_.CanWrite(What(key))) return false;
  StatementUse use(*set_);
  set_->BindText(1, key);
  int rc = set_->BindText(2, value);
  // A failed bind, such as text over SQLite's length limit, skips the step. Running it anyway
  // would store NULL, since an unbound parameter counts as NULL. The bind's code goes to
  // WriteFailed instead.
  if (rc == SQLITE_OK) rc = set_->Step();
  return rc == SQLITE_DONE ? db_.Wrote("preference", key) : db_.WriteFailed(What(key), rc);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  if (!db_.CanWrite(What(key))) return false;
  StatementUse use(*delete_);
  delete_->BindText(1, key);
  int rc = delete_->Step();
  // Deleting a key that is not there also ends in SQLITE_DONE, so it is reported as a write like
  // any other.
  return rc == SQLITE_DONE ? db_.Wrote("preference", key) : db_.WriteFailed(What(key), rc);
}

bool PreferenceStore::DeleteAll() {
  if (!db_.CanWrite("every preference")) return false;
  StatementUse use(*deleteAll_);
  int rc = deleteAll_->Step();
  return rc == SQLITE_DONE ? db_.Wrote("every preference", {}) : db_.WriteFailed("every preference", rc);
}

std::vector<PreferenceEntry> PreferenceStore::All() const {
  std::vector<PreferenceEntry> out;
  if (!all_->IsPrepared()) return out;
  StatementUse use(*all_);
  while (all_->Step() == SQLITE_ROW) {
    PreferenceEntry e;
    e.key = all_->ColumnText(0);
    // The stored type picks which kind of value the entry holds, and integers saturate just as in
    // GetInt.
    if (all_->ColumnType(1) == SQLITE_INTEGER)
      e.value = Saturated(all_->ColumnInt(1));
    else
      e.value = all_->ColumnText(1);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace engine
