#pragma once
// A weak reference to a node or component: it answers "gone" (null) once its object has been
// destroyed by the scene, even if memory is still held somewhere. Never dangles.
//
// The battle asks its handles many thousand times a frame, so an answer costs no reference count:
// the object's address is kept beside the weak reference and handed out only while an owner
// still holds the object (single-threaded, as the scene is).
#include <memory>

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  explicit Handle(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.weak()), raw_(other.ptr_.expired() ? nullptr : other.raw_) {}

  // The object, or nullptr once it is gone.
  T* get() const {
    if (!raw_ || ptr_.expired() || raw_->IsDestroyed()) return nullptr;
    return raw_;
  }
  // Callers test the handle (or get()) first; there is deliberately no operator*, which would
  // have to dereference null for an object that is gone.
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() {
    ptr_.reset();
    raw_ = nullptr;
  }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  template <class>
  friend class Handle;
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;  // valid only while ptr_ has not expired
};

}  // namespace engine
