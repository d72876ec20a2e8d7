#pragma once
// A list of callbacks run in the order they were connected. A connection may be bound to an
// owner (a component or a node): once the owner is destroyed the connection breaks itself and
// its callback never runs again, so a callback may capture its owner's `this`. Owned by whatever
// raises the signal (a button, an animator); callbacks may connect and disconnect while it runs.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Node;

// The lifetime a connection is bound to: nothing (lives as long as the signal), a component or a
// node. Alive() turns false for good once the owner is destroyed.
class ListenerOwner {
 public:
  ListenerOwner() = default;
  ListenerOwner(const Component& owner);  // NOLINT: owners convert where a callback is added
  ListenerOwner(const Node& owner);       // NOLINT
  bool Alive() const;
  bool bound() const { return kind_ != Kind::None; }

 private:
  enum class Kind { None, Component, Node };
  Kind kind_ = Kind::None;
  std::weak_ptr<const Component> component_;
  std::weak_ptr<const Node> node_;
};

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  // Returns an id for Disconnect. An empty callback connects nothing and returns 0.
  int Connect(Callback fn) { return Connect(ListenerOwner{}, std::move(fn)); }
  int Connect(ListenerOwner owner, Callback fn) {
    if (!fn) return 0;
    int id = nextId_++;
    slots_.push_back({id, std::move(owner), std::make_shared<Callback>(std::move(fn))});
    return id;
  }
  void Disconnect(int id) {
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; }),
                 slots_.end());
  }
  void Clear() { slots_.clear(); }

  // Runs every live connection once, in connection order. Connections made while it runs wait
  // for the next emit; one disconnected while it runs is skipped; dead owners drop out.
  void Emit(Args... args) {
    DropDead();
    std::vector<Slot> snapshot = slots_;
    for (const Slot& s : snapshot) {
      if (!IsConnected(s.id)) continue;
      if (s.owner.bound() && !s.owner.Alive()) continue;
      (*s.fn)(args...);
    }
  }

  // Live connections (those whose owner is gone are not counted).
  size_t size() const {
    return static_cast<size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.owner.bound() || s.owner.Alive(); }));
  }
  bool empty() const { return size() == 0; }

 private:
  struct Slot {
    int id;
    ListenerOwner owner;
    std::shared_ptr<Callback> fn;  // shared so a snapshot does not copy every closure
  };
  bool IsConnected(int id) const {
    return std::any_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; });
  }
  void DropDead() {
    slots_.erase(
        std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.owner.bound() && !s.owner.Alive(); }),
        slots_.end());
  }

  std::vector<Slot> slots_;
  int nextId_ = 1;
};

}  // namespace engine
