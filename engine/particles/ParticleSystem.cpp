#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

ParticleSystem::~ParticleSystem() {
  if (world_) world_->Remove(*this);
}

namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 1e-3f;  // keeps a zero duration from looping forever

Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

float ParticleSystem::CycleLength() const { return std::max(duration, kShortestCycle); }

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
  std::vector<ParticleSystem*> out{this};
  if (withChildren && node())
    for (auto& child : node()->children()) child->GetComponentsInChildren<ParticleSystem>(out, false);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : WithChildren(withChildren))
    if (s->state_ != State::Playing) s->StartCycle();
}

void ParticleSystem::StartCycle() {
  state_ = State::Playing;
  emissionDone_ = false;
  time_ = -static_cast<double>(std::max(startDelay, 0.0f));
  rateCarry_ = 0;
  random_.Seed(randomSeed);
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* s : WithChildren(withChildren)) {
    if (s->state_ == State::Stopped) continue;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->particles_.clear();
    s->state_ = State::Stopping;
    s->SettleIfDone();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : WithChildren(withChildren)) {
    s->particles_.clear();
    s->SettleIfDone();
  }
}

void ParticleSystem::Emit(int count) {
  emitterPoseDue_ = false;
  if (node()) {
    emitterPosition_ = node()->position();
    emitterRotation_ = node()->rotation();
  }
  for (int i = 0; i < count; ++i) Spawn(0);
  if (state_ == State::Stopped && !particles_.empty()) state_ = State::Stopping;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (state_ != State::Stopped) return true;
  if (!withChildren || !node()) return false;
  std::vector<ParticleSystem*> below;
  for (auto& child : node()->children()) child->GetComponentsInChildren<ParticleSystem>(below, false);
  return std::any_of(below.begin(), below.end(), [](ParticleSystem* s) { return !s->IsStopped(); });
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0 || state_ == State::Stopped) return;
  // The emitter's pose is read when the step first spawns: most steps of a steady trail spawn
  // nothing, and a pose through a posed limb costs a walk up the whole figure.
  emitterPoseDue_ = node() != nullptr;
  Age(dt);
  EmitOver(dt);
  SettleIfDone();
}

void ParticleSystem::Age(float dt) {
  Vec3 fall{0, -kGravity * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt + fall * (0.5f * dt * dt);
    p.velocity += fall * dt;
    float t = Clamp01(p.age / p.lifetime);
    p.size = p.startSize * Lerp(1.0f, endSizeScale, t);
    p.color = p.startColor * LerpColor(Color::White(), endColor, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::EmitOver(float dt) {
  if (state_ != State::Playing || emissionDone_) return;
  double cycle = CycleLength();
  double t = time_, left = dt;
  if (t < 0) {  // the start delay runs first
    double wait = std::min(-t, left);
    t += wait;
    left -= wait;
    if (left <= 0) {
      time_ = t;
      return;
    }
    t = 0;
  }
  // One segment per cycle the step touches; a long step over a short looping cycle is cut
  // into whole cycles, each with its own bursts.
  for (int guard = 0; left > 0 && guard < 100000; ++guard) {
    double end = std::min(cycle, t + left);
    EmitSegment(t, end, dt, static_cast<float>(dt - left));
    left -= end - t;
    t = end;
    if (t >= cycle) {
      if (!loop) {
        emissionDone_ = true;
        break;
      }
      t = 0;
    }
  }
  time_ = t;
}

// Emits what falls due in [from, to) of the cycle. The segment starts segmentStart seconds
// into the step of stepEnd seconds; each particle is aged by the time left in the step, so a
// steady rate looks the same at any frame rate.
void ParticleSystem::EmitSegment(double from, double to, float stepEnd, float segmentStart) {
  if (rateOverTime > 0) {
    double before = rateCarry_;
    rateCarry_ += static_cast<double>(rateOverTime) * (to - from);
    double due = std::floor(rateCarry_);
    for (double k = 1; k <= due; ++k) {
      double at = segmentStart + (k - before) / rateOverTime;
      Spawn(static_cast<float>(stepEnd - at));
    }
    rateCarry_ -= due;
  }
  double cycle = CycleLength();
  for (const ParticleBurst& b : bursts) {
    int cycles = std::max(b.cycles, 1);
    for (int k = 0; k < cycles; ++k) {
      double at = static_cast<double>(b.time) + static_cast<double>(b.interval) * k;
      if (at < from || at >= to || at >= cycle) continue;
      float age = static_cast<float>(stepEnd - (segmentStart + (at - from)));
      for (int i = 0; i < b.count; ++i) Spawn(age);
    }
  }
}

void ParticleSystem::Spawn(float age) {
  if (particles_.size() >= static_cast<size_t>(std::max(maxParticles, 0))) return;
  if (emitterPoseDue_) {
    emitterPoseDue_ = false;
    emitterPosition_ = node()->position();
    emitterRotation_ = node()->rotation();
  }
  ParticleSpawn where = SampleShape(shape, shapeRadius, shapeAngle, random_);
  Particle p;
  p.lifetime = startLifetime;
  p.startSize = startSize;
  p.startColor = startColor;
  p.position = emitterPosition_ + emitterRotation_ * where.offset;
  p.velocity = emitterRotation_ * where.direction * startSpeed;
  age = std::max(age, 0.0f);
  if (age >= p.lifetime) return;  // born and gone within this step
  Vec3 fall{0, -kGravity * gravityModifier, 0};
  p.age = age;
  p.position += p.velocity * age + fall * (0.5f * age * age);
  p.velocity += fall * age;
  float t = Clamp01(age / p.lifetime);
  p.size = p.startSize * Lerp(1.0f, endSizeScale, t);
  p.color = p.startColor * LerpColor(Color::White(), endColor, t);
  particles_.push_back(p);
}

void ParticleSystem::SettleIfDone() {
  if (!particles_.empty()) return;
  bool done = state_ == State::Stopping || (state_ == State::Playing && emissionDone_);
  if (!done) return;
  state_ = State::Stopped;
  if (onStopped) onStopped();
}

void ParticleSystem::OnEnable() {
  if (Scene* s = scene()) s->System<ParticleWorld>().Add(*this);
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  // A hidden effect holds nothing: showing it again starts clean (and plays on awake).
  if (world_) world_->Remove(*this);
  particles_.clear();
  state_ = State::Stopped;
  emissionDone_ = false;
}

}  // namespace engine
