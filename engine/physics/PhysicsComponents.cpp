/*
 * Ties each collider's template type name to its class and to a callback that reads the template's
 * fields into the component; a field not read here cannot be set from a template.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/Collider.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Add<BoxCollider>("BoxCollider", [](BoxCollider& c, TemplateFields& f) {
    f.Read("center", c.center);
    f.Read("size", c.size);
    f.Read("isTrigger", c.isTrigger);
  });
  registry.Add<SphereCollider>("SphereCollider", [](SphereCollider& c, TemplateFields& f) {
    f.Read("center", c.center);
    f.Read("radius", c.radius);
    f.Read("isTrigger", c.isTrigger);
  });
}

}  // namespace engine
