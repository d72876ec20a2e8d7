/*
 * Registers the reader that fills a ParticleSystem from template fields: plain values go straight
 * into its public fields, while bursts are checked and built one by one from raw JSON.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterParticleComponents(ComponentRegistry& registry) {
  // "bursts": [{"time": 0, "count": 20, "cycles": 1, "interval": 0.1}]
  registry.Add<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, TemplateFields& f) {
    f.Read("duration", p.duration);
    f.Read("loop", p.loop);
    f.Read("startDelay", p.startDelay);
    f.Read("startLifetime", p.startLifetime);
    f.Read("startSpeed", p.startSpeed);
    f.Read("startSize", p.startSize);
    f.Read("startColor", p.startColor);
    f.Read("endSizeScale", p.endSizeScale);
    f.Read("endColor", p.endColor);
    f.Read("gravityModifier", p.gravityModifier);
    f.Read("rateOverTime", p.rateOverTime);
    f.Read("maxParticles", p.maxParticles);
    f.ReadEnum("shape", p.shape,
               {{"Point", ParticleShape::Point}, {"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
    f.Read("shapeRadius", p.shapeRadius);
    f.Read("shapeAngle", p.shapeAngle);
    f.Read("playOnAwake", p.playOnAwake);
    f.Read("randomSeed", p.randomSeed);
    if (const nlohmann::json* bursts = f.Raw("bursts")) {
      // Returning here leaves the whole reader, so the duration check below is skipped; bursts
      // appended before a malformed entry stay.
      if (!bursts->is_array()) return f.Error("bursts", "expected a list of bursts");
      for (const auto& b : *bursts) {
        if (!b.is_object()) return f.Error("bursts", "each burst is an object");
        ParticleBurst burst;
        // Missing keys fall back: without a count the burst spawns nothing. Time 0.5, cycles 3 and
        // interval 0.1 fire at 0.5, 0.6 and 0.7 seconds, if the cycle lasts that long.
        burst.time = b.value("time", 0.0f);
        burst.count = b.value("count", 0);
        burst.cycles = b.value("cycles", 1);
        burst.interval = b.value("interval", burst.interval);
        p.bursts.push_back(burst);
      }
    }
    // Reported after the value is stored; CycleLength still raises it to a millisecond.
    if (p.duration <= 0) f.Error("duration", "must be above 0");
  });
}

}  // namespace engine
