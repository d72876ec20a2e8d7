/*
 * Keeps a component's enabled flag and tells its scene when a change has to take effect.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Scene* Component::scene() const { return node_ ? node_->scene() : nullptr; }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && node_ && node_->ActiveInScene(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Scene* s = scene();
  // Outside a scene only the flag changes; no hook is called.
  if (!s) return;
  if (on && node_->ActiveInScene())
    s->ActivateComponent(*this);
  else if (!on)
    s->DeactivateComponent(*this);
}

}  // namespace engine
