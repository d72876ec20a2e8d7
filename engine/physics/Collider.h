#pragma once
// Shapes that ray casts can hit. A collider follows its node's world transform (position,
// rotation and scale) and answers for the node's tag and layer. While enabled on a node that is
// active in the scene it is listed in the scene's PhysicsWorld. Owned by its node.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

struct RayIntersection {
  float distance;
  Vec3 point;
  Vec3 normal;  // world surface normal at the hit, facing the ray
};

class Collider : public Component {
 public:
  // Leaves its world if it somehow goes while still registered.
  ~Collider() override;
  Vec3 center{0, 0, 0};  // in the node's local units
  bool isTrigger = false;

  // The first surface the ray enters within maxDistance. A ray that starts inside the shape
  // does not hit it, so a cast from within a body sees past it.
  virtual std::optional<RayIntersection> Intersect(const Ray& ray, float maxDistance) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  size_t worldIndex_ = 0;
  uint64_t enableSequence_ = 0;  // breaks ties between equally near hits
};

// A box of `size` around `center` in the node's local space, so it turns and stretches with it.
class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  std::optional<RayIntersection> Intersect(const Ray& ray, float maxDistance) const override;
  std::string TypeName() const override { return "BoxCollider"; }
};

// A sphere around `center`; its radius grows with the largest axis of the node's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  std::optional<RayIntersection> Intersect(const Ray& ray, float maxDistance) const override;
  std::string TypeName() const override { return "SphereCollider"; }
};

}  // namespace engine
