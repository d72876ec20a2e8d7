#pragma once
// A map from text keys to values that remembers the order keys were first added, like the
// dictionaries the player record is made of: the board is searched for free cells in this order,
// and saving and loading keep it. Look-ups go through a hash index, so a day's kill statistics
// may grow to any size without slowing start-up. Owned by value inside PlayerVo and UserDBManager.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

template <class V>
class OrderedDic {
 public:
  using Entry = std::pair<std::string, V>;

  bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

  V* Find(std::string_view key) {
    auto it = Locate(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  const V* Find(std::string_view key) const {
    auto it = Locate(key);
    return it == entries_.end() ? nullptr : &it->second;
  }

  // The value, or fallback when the key is absent.
  V Get(std::string_view key, V fallback) const {
    const V* found = Find(key);
    return found ? *found : fallback;
  }

  // The key's value; an absent key is added at the end with a default value.
  V& operator[](std::string_view key) {
    if (V* found = Find(key)) return *found;
    index_.emplace(std::string(key), entries_.size());
    entries_.emplace_back(std::string(key), V{});
    return entries_.back().second;
  }

  // Replaces the value in place, or adds the pair at the end.
  void Set(std::string_view key, V value) { (*this)[key] = std::move(value); }

  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) keys.push_back(e.first);
    return keys;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  // Iteration in insertion order; values change through Set or operator[], keys never do.
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

  // Same pairs in the same order.
  bool operator==(const OrderedDic& other) const { return entries_ == other.entries_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  auto Locate(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  auto Locate(std::string_view key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;  // key -> place in entries_
};
