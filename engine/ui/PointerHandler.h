#pragma once
// Pointer callbacks a UI node can carry: the event system calls the nearest handler at or above
// the raycast target that has the callback set (a pressed row's parent can handle its clicks).
// Owned by its node; set the callbacks from the component that owns the behaviour.
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Node;

struct PointerEventData {
  Vec2 position;        // the pointer now, screen pixels
  Vec2 pressPosition;   // where this press began
  Vec2 delta;           // movement since the previous drag call (zero for the others)
  Handle<Node> target;  // the raycast target the press landed on
};

class PointerHandler : public Component {
 public:
  using Callback = std::function<void(const PointerEventData&)>;
  Callback onDown;       // the press began over this node
  Callback onUp;         // that press ended (wherever the pointer is), or a drag took it over
  Callback onClick;      // press and release over this node, with no drag handled elsewhere
  Callback onBeginDrag;  // the pointer moved past the drag threshold
  Callback onDrag;
  Callback onEndDrag;
  std::string TypeName() const override { return "PointerHandler"; }
};

}  // namespace engine
