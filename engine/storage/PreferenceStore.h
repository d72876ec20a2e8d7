#pragma once
// The preference store: small int and string values by key, each key holding one kind of value.
// Reading a key as the other kind gives the default, as if it were absent. Lives inside a
// ProfileDatabase; every setter is committed when it returns (or with the enclosing Transaction).
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class ProfileDatabase;
class SqlStatement;

struct PreferenceEntry {
  std::string key;
  std::variant<int, std::string> value;
};

class PreferenceStore {
 public:
  explicit PreferenceStore(ProfileDatabase& db);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // Setters replace whatever the key held (of either kind). False when the write failed.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Every key with its value, in key order (debug dumps).
  std::vector<PreferenceEntry> All() const;

 private:
  friend class ProfileDatabase;
  int Prepare();  // SQLITE_OK or the error code
  void Finalize();
  ProfileDatabase& db_;
  std::unique_ptr<SqlStatement> get_, set_, has_, delete_, deleteAll_, all_;
};

}  // namespace engine
