#pragma once
// The scene's list of live colliders and the ray casts over it. Colliders add and remove
// themselves as they are enabled and disabled, so a cast never walks the node tree.
// Owned by the scene (scene.System<PhysicsWorld>()); Physics:: are the calls game code makes.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {

class Collider;

struct RaycastHit {
  Handle<Node> node;
  std::string tag;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;  // valid until the collider is destroyed; prefer `node`
};

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene&) {}
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  void Add(Collider& c);
  void Remove(Collider& c);
  size_t colliderCount() const { return colliders_.size(); }

  // Nearest hit; of equally near ones, the collider enabled first.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) const;
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) const;

 private:
  template <class Fn>
  void ForEachHit(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers, Fn&& fn) const;

  std::vector<Collider*> colliders_;
  uint64_t nextSequence_ = 1;
};

namespace Physics {

// Hits only colliders on layers in layerMask (bit n: layer n); triggers unless told otherwise.
std::optional<RaycastHit> Raycast(Scene& scene, const Ray& ray, float maxDistance = kInfiniteDistance,
                                  uint32_t layerMask = kAllLayers, bool hitTriggers = true);
// Every hit along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(Scene& scene, const Ray& ray, float maxDistance = kInfiniteDistance,
                                   uint32_t layerMask = kAllLayers, bool hitTriggers = true);

}  // namespace Physics

}  // namespace engine
