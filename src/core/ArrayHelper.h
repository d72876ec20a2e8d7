#pragma once
// Small generic operations on arrays (std::vector): in-place sorts by a key, filtering, mapping
// and the element with the greatest key. Stateless.
#include <functional>
#include <utility>
#include <vector>

class ArrayHelper {
 public:
  // Ascending by key, in place. The simple exchange sort is kept on purpose: it is not stable,
  // and callers see the same order for equal keys as they always have.
  template <class T, class KeyFn>
  static void OrderBy(std::vector<T>& array, KeyFn key) {
    for (size_t i = 0; i + 1 < array.size(); ++i)
      for (size_t j = i + 1; j < array.size(); ++j)
        if (key(array[j]) < key(array[i])) std::swap(array[i], array[j]);
  }

  // Descending by key, in place (same exchange sort).
  template <class T, class KeyFn>
  static void OrderByDescending(std::vector<T>& array, KeyFn key) {
    for (size_t i = 0; i + 1 < array.size(); ++i)
      for (size_t j = i + 1; j < array.size(); ++j)
        if (key(array[i]) < key(array[j])) std::swap(array[i], array[j]);
  }

  template <class T, class Condition>
  static std::vector<T> FindAll(const std::vector<T>& array, Condition condition) {
    std::vector<T> out;
    for (const T& e : array)
      if (condition(e)) out.push_back(e);
    return out;
  }

  template <class T, class MapFn>
  static auto Select(const std::vector<T>& array, MapFn map) {
    std::vector<std::decay_t<std::invoke_result_t<MapFn&, const T&>>> out;
    out.reserve(array.size());
    for (const T& e : array) out.push_back(map(e));
    return out;
  }

  // The element with the greatest key; the earliest wins ties. The array must not be empty.
  template <class T, class KeyFn>
  static const T& GetMax(const std::vector<T>& array, KeyFn key) {
    size_t best = 0;
    for (size_t i = 1; i < array.size(); ++i)
      if (key(array[best]) < key(array[i])) best = i;
    return array.at(best);
  }
};
