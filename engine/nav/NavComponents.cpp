/*
 * Registers the reader that fills a NavAgent's public settings from template fields; NavWorld
 * copies those settings afresh at each step.
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/NavAgent.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Add<NavAgent>("NavAgent", [](NavAgent& a, TemplateFields& f) {
    f.Read("speed", a.speed);
    f.Read("acceleration", a.acceleration);
    f.Read("angularSpeed", a.angularSpeed);
    f.Read("stoppingDistance", a.stoppingDistance);
    f.Read("radius", a.radius);
    f.Read("autoBraking", a.autoBraking);
    f.Read("updateRotation", a.updateRotation);
    // Enabling goes through a call rather than a plain field, so the flag lands in a local and
    // only false acts.
    bool enabled = true;
    f.Read("enabled", enabled);
    if (!enabled) a.SetEnabled(false);
    if (a.radius < 0) f.Error("radius", "must not be negative");
  });
}

}  // namespace engine
