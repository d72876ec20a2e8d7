#pragma once
// How a 3-D node looks: a simple shape of a size with a material. The renderer draws every
// active MeshRenderer through each camera whose culling mask includes the node's layer.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class MeshShape { Box, Sphere, Cylinder, Cone, Plane, Capsule, Billboard };

struct Material {
  Color color = Color::White();
  std::string mainTexture;  // sprite path, empty for a plain colour
  bool unlit = false;
  void CopyPropertiesFrom(const Material& other) { *this = other; }
};

class MeshRenderer final : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Vec3 size{1, 1, 1};    // in the node's local units, before its scale
  Vec3 offset{0, 0, 0};  // local centre of the shape
  Material material;
  bool visible = true;
  std::string TypeName() const override { return "MeshRenderer"; }
};

}  // namespace engine
