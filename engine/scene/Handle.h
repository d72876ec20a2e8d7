#pragma once
// A weak reference to a node or component: it answers "gone" (null) once its object has been
// destroyed by the scene, even if memory is still held somewhere. Never dangles.
#include <memory>

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(const std::shared_ptr<T>& p) : ptr_(p) {}
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.weak()) {}

  // The object, or nullptr once it is gone.
  T* get() const {
    auto p = ptr_.lock();
    if (!p || p->IsDestroyed()) return nullptr;
    return p.get();
  }
  // Callers test the handle (or get()) first; there is deliberately no operator*, which would
  // have to dereference null for an object that is gone.
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace engine
