#pragma once
// A particle effect made of one or more particle systems, shown while it plays and hidden (and
// returned to its PerfabManager pool, when it has a pool name) once every system has stopped.
#include <string>
#include <vector>

#include "config/DEFINE.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class ParticlesCon : public engine::Component {
 public:
  std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
  std::string id = DEFINE::STRING_EMPTY;

  // Collects the systems, scales their start size and the node by s, then hides the effect.
  void Init(float s);
  void SetId(const std::string& name) { id = name; }
  void SetPos(engine::Vec3 worldPos);
  void PlayParticle();
  void StopParticle();

  std::string TypeName() const override { return "ParticlesCon"; }

 protected:
  void OnUpdate(float dt) override;
};
