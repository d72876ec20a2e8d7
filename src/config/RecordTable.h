#pragma once
// The records of one configuration list indexed by id, iterating in file order. The first record
// with an id wins; later ones with the same id are refused. Records are shared and read-only:
// every look-up hands out the same object.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

template <class T>
class RecordTable {
 public:
  using Ptr = std::shared_ptr<const T>;

  // Adds the record unless its id is taken; true when added.
  bool Add(Ptr record) {
    if (!record || index_.count(record->id)) return false;
    index_.emplace(record->id, records_.size());
    records_.push_back(std::move(record));
    return true;
  }
  Ptr Find(std::string_view id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : records_[it->second];
  }
  bool Contains(std::string_view id) const { return index_.find(id) != index_.end(); }
  // The record at a 0-based position in file order, or nullptr when out of range.
  Ptr At(long long position) const {
    if (position < 0 || static_cast<unsigned long long>(position) >= records_.size()) return nullptr;
    return records_[static_cast<size_t>(position)];
  }
  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  void Clear() {
    records_.clear();
    index_.clear();
  }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

 private:
  std::vector<Ptr> records_;
  std::map<std::string, size_t, std::less<>> index_;
};
