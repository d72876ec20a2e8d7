/*
 * Enrols colliders in their scene's PhysicsWorld and finds where a ray enters a box or a sphere.
 * OnEnable adds the collider; OnDisable and the destructor remove it through world_, which the
 * world sets and clears itself. Both Intersect methods need a ray direction of length one, because
 * the distance they compare with maxDistance and return is measured along it.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
  if (Scene* s = scene()) s->System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

namespace {

float Det3(const Mat4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

}  // namespace

std::optional<RayIntersection> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  // Slab test in the box's local space. The local direction is not renormalised, so the ray
  // parameter stays a world distance even under non-uniform scale.
  Mat4 toWorld = node()->LocalToWorld();
  // A zero scale on one axis makes the determinant 0, and such a matrix has no inverse.
  if (std::fabs(Det3(toWorld)) < 1e-12f) return std::nullopt;  // flattened to nothing
  Mat4 toLocal = toWorld.Inverse();
  Vec3 o = toLocal.MultiplyPoint(ray.origin);
  Vec3 d = toLocal.MultiplyVector(ray.direction);
  Vec3 half = size * 0.5f;
  float lo[3] = {center.x - std::fabs(half.x), center.y - std::fabs(half.y), center.z - std::fabs(half.z)};
  float hi[3] = {center.x + std::fabs(half.x), center.y + std::fabs(half.y), center.z + std::fabs(half.z)};
  float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  float tNear = -kInfiniteDistance, tFar = kInfiniteDistance;
  int nearAxis = -1;
  float nearSign = 0;
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to this pair of faces never crosses them, so it only has to lie between them;
    // dividing by ds[a] would be meaningless.
    if (std::fabs(ds[a]) < 1e-12f) {
      if (os[a] < lo[a] || os[a] > hi[a]) return std::nullopt;
      continue;
    }
    float t0 = (lo[a] - os[a]) / ds[a], t1 = (hi[a] - os[a]) / ds[a];
    float sign = -1;  // entering through the low face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    // The ray is inside only once it has passed the near face on every axis, so the latest entry
    // wins and its axis gives the normal. From x = -3 along +x, an unscaled unit box at the origin
    // gives t0 = 2.5, t1 = 3.5 and a normal of (-1, 0, 0).
    if (t0 > tNear) {
      tNear = t0;
      nearAxis = a;
      nearSign = sign;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return std::nullopt;
  }
  if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return std::nullopt;
  Vec3 localNormal{nearAxis == 0 ? nearSign : 0, nearAxis == 1 ? nearSign : 0, nearAxis == 2 ? nearSign : 0};
  // Normals go through the inverse transpose so they stay perpendicular under scale.
  Vec3 n{toLocal.At(0, 0) * localNormal.x + toLocal.At(1, 0) * localNormal.y + toLocal.At(2, 0) * localNormal.z,
         toLocal.At(0, 1) * localNormal.x + toLocal.At(1, 1) * localNormal.y + toLocal.At(2, 1) * localNormal.z,
         toLocal.At(0, 2) * localNormal.x + toLocal.At(1, 2) * localNormal.y + toLocal.At(2, 2) * localNormal.z};
  return RayIntersection{tNear, ray.GetPoint(tNear), n.Normalized()};
}

std::optional<RayIntersection> SphereCollider::Intersect(const Ray& ray, float maxDistance) const {
  Vec3 s = node()->lossyScale();
  float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  if (r <= 0) return std::nullopt;
  Vec3 c = node()->TransformPoint(center);
  Vec3 oc = ray.origin - c;
  float b = Dot(oc, ray.direction);
  float cc = Dot(oc, oc) - r * r;
  if (cc <= 0) return std::nullopt;  // starts inside (or on) the sphere
  float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  // The smaller root is the entry point. Aimed at the centre from 3 away with r = 0.5: b = -3, cc
  // = 8.75, disc = 0.25, so t = 2.5.
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return std::nullopt;
  Vec3 p = ray.GetPoint(t);
  return RayIntersection{t, p, (p - c).Normalized()};
}

}  // namespace engine
