/*
 * Reads what it can from a private copy of a damaged profile and can write the result into an open
 * database. Read first scans both tables from the start, then looks up the known keys the scans
 * did not deliver. The sets gotPrefs and gotSaves link the two passes, so a key is kept once, as
 * first read. Failures before or during the scans leave their first message in problem, and rows
 * read up to then are kept.
 */
#include "engine/storage/ProfileSalvage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/storage/ProfileDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqlStatement.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Copies the file and its journal companions to a scratch folder; the copy is what SQLite
// opens (and may write its own companions beside).
class ScratchCopy {
 public:
  // An empty path() afterwards means the copy failed. The process id keeps two running programs
  // apart, and remove_all clears what an earlier process with the same id left. If that folder
  // could not be removed, create_directories returns false and the old content is not used.
  explicit ScratchCopy(const fs::path& file) {
    std::error_code ec;
    folder_ = fs::temp_directory_path(ec) / ("mergebattle-salvage-" + std::to_string(::getpid()));
    fs::remove_all(folder_, ec);
    if (!fs::create_directories(folder_, ec)) return;
    copy_ = folder_ / "profile.db";
    fs::copy_file(file, copy_, ec);
    if (ec) {
      copy_.clear();
      return;
    }
    // SQLite finds the companions by name, so they are renamed to match the copy. The "-wal"
    // matters: recent commits may exist only there.
    for (const char* suffix : {"-wal", "-shm"})
      if (fs::exists(file.string() + suffix, ec)) fs::copy_file(file.string() + suffix, copy_.string() + suffix, ec);
  }
  ~ScratchCopy() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;
  const fs::path& path() const { return copy_; }

 private:
  fs::path folder_;
  fs::path copy_;
};

// Closes after a failed open too, since SQLite usually hands back a handle even then.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() {
    if (db) sqlite3_close_v2(db);
  }
};

PreferenceEntry EntryFrom(SqlStatement& s, int keyCol, int valueCol) {
  PreferenceEntry e;
  e.key = s.ColumnText(keyCol);
  if (s.ColumnType(valueCol) == SQLITE_INTEGER) {
    int64_t v = s.ColumnInt(valueCol);
    // Holds a stored 64-bit number to the range of int: 3000000000 becomes 2147483647, where a
    // bare cast would give -1294967296.
    e.value = static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  } else {
    e.value = s.ColumnText(valueCol);
  }
  return e;
}

}  // namespace

ProfileSalvage ProfileSalvage::Read(const fs::path& file, const std::vector<std::string>& knownPrefKeys,
                                    const std::vector<std::string>& knownSaveKeys) {
  ProfileSalvage out;
  auto note = [&out](std::string what) {
    if (out.problem.empty()) out.problem = std::move(what);
  };
  ScratchCopy copy(file);
  if (copy.path().empty()) {
    note("cannot copy the damaged file to read it");
    return out;
  }
  // Declared after copy, so it is destroyed first: the database is closed before its folder is
  // removed.
  Connection c;
  if (sqlite3_open_v2(copy.path().c_str(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    note(c.db ? sqlite3_errmsg(c.db) : "cannot open the damaged file");
    return out;
  }
  // A file cut short is refused whole unless the schema may be "written"; with this on, SQLite
  // reads the pages that are there. Nothing here writes.
  sqlite3_exec(c.db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
  // With "a" and "b" scanned and "b" and "c" known, only "c" is looked up. The sets also drop a
  // key that a damaged table delivers twice.
  std::set<std::string> gotPrefs, gotSaves;
  // Each scan stands alone: if prefs cannot be read, saves is still tried.
  auto scan = [&](const char* sql, auto keep) {
    SqlStatement s;
    if (int rc = s.Prepare(c.db, sql); rc != SQLITE_OK) {
      note(sqlite3_errmsg(c.db));
      return;
    }
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) keep(s);
    if (rc != SQLITE_DONE) note(sqlite3_errmsg(c.db));
  };
  scan("SELECT key, value FROM prefs", [&](SqlStatement& s) {
    PreferenceEntry e = EntryFrom(s, 0, 1);
    if (gotPrefs.insert(e.key).second) out.prefs.push_back(std::move(e));
  });
  scan("SELECT key, text FROM saves", [&](SqlStatement& s) {
    std::string key = s.ColumnText(0);
    if (gotSaves.insert(key).second) out.saves.push_back({key, s.ColumnText(1)});
  });
  // Misses and errors are not noted here, as a known key may simply never have been stored.
  auto lookUp = [&](const char* sql, const std::vector<std::string>& keys, std::set<std::string>& got, auto keep) {
    SqlStatement s;
    if (s.Prepare(c.db, sql) != SQLITE_OK) return;
    for (const std::string& key : keys) {
      if (got.count(key)) continue;
      // Scoped to one key, because SQLite refuses new bindings on a statement that has been
      // stepped and not reset.
      StatementUse use(s);
      s.BindText(1, key);
      if (s.Step() == SQLITE_ROW && got.insert(key).second) keep(s);
    }
  };
  lookUp("SELECT key, value FROM prefs WHERE key = ?1", knownPrefKeys, gotPrefs,
         [&](SqlStatement& s) { out.prefs.push_back(EntryFrom(s, 0, 1)); });
  lookUp("SELECT key, text FROM saves WHERE key = ?1", knownSaveKeys, gotSaves, [&](SqlStatement& s) {
    out.saves.push_back({s.ColumnText(0), s.ColumnText(1)});
  });
  return out;
}

bool ProfileSalvage::WriteInto(ProfileDatabase& db) const {
  // Keys already in the database are replaced by the salvaged ones; others stay. The variant picks
  // the setter, so each value keeps its kind. In "call && ok" the call stands first, so it runs
  // even after an earlier failure, and a single false makes the batch roll back.
  return db.WriteBatch([&] {
    bool ok = true;
    for (const PreferenceEntry& e : prefs) {
      if (const int* i = std::get_if<int>(&e.value))
        ok = db.prefs().SetInt(e.key, *i) && ok;
      else
        ok = db.prefs().SetString(e.key, std::get<std::string>(e.value)) && ok;
    }
    for (const SalvagedRecord& r : saves) ok = db.saves().Set(r.key, r.text) && ok;
    return ok;
  });
}

}  // namespace engine
