#pragma once
// A prepared SQLite statement owned by the profile database (internal to engine/storage).
// Reset after every use so it can be run again; finalised with its owner.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SqlStatement {
 public:
  SqlStatement() = default;
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // SQLITE_OK or the error code; the statement stays empty on failure.
  int Prepare(sqlite3* db, std::string_view sql);
  void Finalize();
  bool IsPrepared() const { return stmt_ != nullptr; }

  int BindText(int index, std::string_view text);
  void BindInt(int index, int64_t value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  void Reset();

  int ColumnType(int col) const;  // SQLITE_INTEGER, SQLITE_TEXT, ...
  int64_t ColumnInt(int col) const;
  std::string ColumnText(int col) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets the statement when the scope ends, whichever way it ends.
class StatementUse {
 public:
  explicit StatementUse(SqlStatement& s) : s_(s) {}
  ~StatementUse() { s_.Reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  SqlStatement& s_;
};

}  // namespace engine
