#pragma once
// The two callback kinds of the game: EventMgrNull (no arguments) for completion and button
// callbacks, EventMgr (an array of objects) for named events. A callback made from a function
// keeps its identity through copies, so the registry can tell whether it holds "this" callback.
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

template <class Signature>
class Callback;

template <class... Args>
class Callback<void(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F,
            class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_v<F&, Args...>>>
  Callback(F&& fn) : fn_(std::make_shared<std::function<void(Args...)>>(std::forward<F>(fn))) {
    if (!*fn_) fn_.reset();  // an empty std::function stays an empty callback
  }

  // Calling an empty callback does nothing.
  void operator()(Args... args) const {
    if (fn_) (*fn_)(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return fn_ != nullptr; }
  // Same callback: copies of one made callback, or both empty.
  bool operator==(const Callback& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<std::function<void(Args...)>> fn_;
};

using EventMgrNull = Callback<void()>;
using EventMgr = Callback<void(const std::vector<std::any>&)>;
