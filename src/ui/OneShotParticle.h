#pragma once
// A fire-and-forget effect at an object (bullet impacts, skills): made from its template at the
// template's own position plus the object's, placed under a parent (Game.bulletParent), and
// destroyed once its first particle system's duration has passed.
#include <string>

namespace engine {
class Node;
}

class OneShotParticle {
 public:
  // Nothing for "empty" or a template that cannot be made; otherwise the effect's node.
  static engine::Node* Creat(const std::string& path, engine::Node* obj, engine::Node* parent);
};
