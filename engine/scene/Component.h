#pragma once
// Behaviour attached to a node. The scene calls the hooks below; only components of nodes
// active in the scene get enable/start/update calls. Owned by its node.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Handle.h"

namespace engine {

class Node;
class Scene;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node* node() const { return node_; }
  Scene* scene() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  bool IsCreated() const { return created_; }
  bool IsReady() const { return ready_; }
  // Name shown by the inspector and used by the template registry.
  virtual std::string TypeName() const { return "Component"; }

  template <class T = Component>
  Handle<T> handle() {
    return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

 protected:
  Component() = default;
  // Once, when the node is first active in the scene (siblings are all present by then).
  virtual void OnCreate() {}
  // Once, after OnCreate, when the node's subtree has been built and its active children are
  // ready: children are ready before their parent. Screens find their widgets here.
  virtual void OnReady() {}
  virtual void OnEnable() {}
  // Once, just before the first frame update.
  virtual void OnStart() {}
  // The base versions mark the component as having nothing to do there, so the frame loop
  // skips it from then on (a battle holds thousands of mesh parts that never update).
  virtual void OnUpdate(float /*dt*/) { noUpdate_ = true; }
  virtual void OnFixedUpdate(float /*fixedDt*/) { noFixedUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool ready_ = false;
  bool started_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  bool noUpdate_ = false;       // OnUpdate is the base no-op
  bool noFixedUpdate_ = false;  // OnFixedUpdate is the base no-op
  int registryIndex_ = -1;
  int updateSlot_ = -1;  // places in the scene's lists of components that tick
  int fixedSlot_ = -1;
};

// The component as a T, or nullptr. A final class needs no cast through the class tree: the
// dynamic type either is T or it is not, and the UI walk and the battle ask this thousands of
// times a frame (a failed dynamic_cast compares type names level by level).
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_final_v<T>) {
    return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace engine
