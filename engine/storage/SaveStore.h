#pragma once
// The save store: whole text records by key (the player record is one of them). Lives inside a
// ProfileDatabase; every write is committed when it returns (or with the enclosing Transaction).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProfileDatabase;
class SqlStatement;

class SaveStore {
 public:
  explicit SaveStore(ProfileDatabase& db);
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  std::optional<std::string> Get(std::string_view key) const;
  bool Has(std::string_view key) const;
  // False when the write failed (the old record is then kept).
  bool Set(std::string_view key, std::string_view text);
  bool Delete(std::string_view key);
  std::vector<std::string> Keys() const;  // in key order

 private:
  friend class ProfileDatabase;
  int Prepare();
  void Finalize();
  ProfileDatabase& db_;
  std::unique_ptr<SqlStatement> get_, set_, has_, delete_, keys_;
};

}  // namespace engine
