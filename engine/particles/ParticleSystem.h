#pragma once
// A particle effect on a node: emits particles over a duration (once or looping) at a rate and
// in bursts, and keeps the live ones in world space for the renderer. ParticleWorld advances
// it once per frame while its node is active. Owned by its node; settings are plain fields.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/particles/ParticleShape.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleWorld;

struct ParticleBurst {
  float time = 0;          // seconds into each cycle
  int count = 0;           // particles per burst
  int cycles = 1;          // how many bursts, interval apart
  float interval = 0.01f;  // seconds between them
};

struct Particle {
  Vec3 position;  // world
  Vec3 velocity;  // world units per second
  float size = 1;
  Color color;
  float age = 0;  // seconds since emission
  float lifetime = 1;
  float startSize = 1;  // size and colour at emission, before the changes over the lifetime
  Color startColor;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
 public:
  // Leaves its world if it somehow goes while still registered.
  ~ParticleSystem() override;
  float duration = 5;  // seconds per cycle
  bool loop = true;
  float startDelay = 0;  // seconds after Play before the first cycle
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  float endSizeScale = 1;             // a particle's size at the end of its life, times startSize
  Color endColor = Color::White();    // tint reached at the end of its life (alpha 0 fades it out)
  float gravityModifier = 0;          // 1 pulls particles down at 9.81 units per second squared
  float rateOverTime = 10;            // particles per second while emitting
  std::vector<ParticleBurst> bursts;  // fired in every cycle
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;  // cone half angle, degrees
  bool playOnAwake = true;
  uint32_t randomSeed = 0;  // each Play restarts the random sequence from here
  // Called when the system comes to a stop: once emission is over (Stop, or the end of a cycle
  // that does not loop) and its last particle has gone, or at once when Stop or Clear leaves
  // nothing alive. Not called when the node is deactivated.
  std::function<void()> onStopped;

  // Starts a cycle from the beginning unless already playing. Particles still alive from
  // before keep going. withChildren: the systems on active descendant nodes too.
  void Play(bool withChildren = true);
  // Emission ends; the system reports stopped once its particles are gone (or at once with
  // StopEmittingAndClear).
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes every live particle; emission carries on if it was going.
  void Clear(bool withChildren = true);
  // Emits count particles now, whatever the state (a stopped system then lives until they die).
  void Emit(int count);

  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsStopped() const { return state_ == State::Stopped; }
  bool IsEmitting() const { return state_ == State::Playing && !emissionDone_; }
  // Emitting, waiting to, or with particles alive; withChildren looks at active descendants.
  bool IsAlive(bool withChildren = true) const;

  const std::vector<Particle>& particles() const { return particles_; }
  size_t ParticleCount() const { return particles_.size(); }
  // Seconds into the current cycle (negative during the start delay).
  double time() const { return time_; }

  // Advances the simulation by dt seconds; ParticleWorld calls it every frame.
  void Simulate(float dt);

  std::string TypeName() const override { return "ParticleSystem"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleWorld;
  enum class State { Stopped, Playing, Stopping };
  void StartCycle();
  void Age(float dt);
  void EmitOver(float dt);
  void EmitSegment(double from, double to, float stepEnd, float segmentStart);
  void Spawn(float age);
  void SettleIfDone();
  std::vector<ParticleSystem*> WithChildren(bool withChildren);
  float CycleLength() const;

  State state_ = State::Stopped;
  bool emissionDone_ = false;
  double time_ = 0;
  double rateCarry_ = 0;  // fraction of a particle owed by the rate so far
  ParticleRandom random_;
  std::vector<Particle> particles_;
  // Emitter pose for the step being simulated (read from the node at the step's first spawn).
  Vec3 emitterPosition_;
  Quat emitterRotation_;
  bool emitterPoseDue_ = false;
  ParticleWorld* world_ = nullptr;  // set while registered
  size_t slot_ = 0;
};

}  // namespace engine
