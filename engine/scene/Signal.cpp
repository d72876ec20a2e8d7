#include "engine/scene/Signal.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

// Components and nodes are always owned by shared pointers (AddComponent, Node::Create), so a
// weak pointer tells when the memory goes; the destroyed flag tells when the scene let go of it.
ListenerOwner::ListenerOwner(const Component& owner) : kind_(Kind::Component), component_(owner.weak_from_this()) {}

ListenerOwner::ListenerOwner(const Node& owner) : kind_(Kind::Node), node_(owner.weak_from_this()) {}

bool ListenerOwner::Alive() const {
  switch (kind_) {
    case Kind::None:
      return true;
    case Kind::Component: {
      auto c = component_.lock();
      return c && !c->IsDestroyed();
    }
    case Kind::Node: {
      auto n = node_.lock();
      return n && !n->IsDestroyed();
    }
  }
  return false;
}

}  // namespace engine
