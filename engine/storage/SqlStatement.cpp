/*
 * Wraps a single SQLite statement handle. Prepare compiles it, the binders fill its parameters,
 * Step runs it and the Column readers take values from the current row. Reset readies it for
 * another run, and the destructor finalizes it.
 */
#include "engine/storage/SqlStatement.h"

namespace engine {

SqlStatement::~SqlStatement() { Finalize(); }

int SqlStatement::Prepare(sqlite3* db, std::string_view sql) {
  Finalize();
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

void SqlStatement::Finalize() {
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

int SqlStatement::BindText(int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty view is an empty text.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer need only last for this
  // call.
  return sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqlStatement::BindInt(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

int SqlStatement::Step() { return sqlite3_step(stmt_); }

void SqlStatement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bindings. Without this a parameter left unbound in the next run would
  // reuse its old value.
  sqlite3_clear_bindings(stmt_);
}

int SqlStatement::ColumnType(int col) const { return sqlite3_column_type(stmt_, col); }

int64_t SqlStatement::ColumnInt(int col) const { return sqlite3_column_int64(stmt_, col); }

std::string SqlStatement::ColumnText(int col) const {
  const unsigned char* text = sqlite3_column_text(stmt_, col);
  // Asked for after the text: sqlite3_column_text may convert the value to UTF-8, and the size
  // must be that of the converted text.
  int bytes = sqlite3_column_bytes(stmt_, col);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

}  // namespace engine
