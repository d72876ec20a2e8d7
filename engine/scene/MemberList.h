#pragma once
// The components a scene system walks every frame, in the order they joined. Leaving puts a hole
// in the list (a walk in progress is not disturbed); Compact closes the holes between walks.
// Each member keeps its own index in the field Slot, so leaving costs nothing.
#include <cstddef>
#include <vector>

namespace engine {

template <class T, size_t T::*Slot>
class MemberList {
 public:
  void Add(T& member) {
    member.*Slot = items_.size();
    items_.push_back(&member);
  }
  void Remove(T& member) {
    size_t i = member.*Slot;
    if (i < items_.size() && items_[i] == &member) {
      items_[i] = nullptr;
      ++holes_;
    }
  }
  void Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (T* m : items_) {
      if (!m) continue;
      m->*Slot = w;
      items_[w++] = m;
    }
    items_.resize(w);
    holes_ = 0;
  }
  size_t count() const { return items_.size() - holes_; }
  // Members and holes (nullptr), in joining order.
  const std::vector<T*>& entries() const { return items_; }

 private:
  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace engine
