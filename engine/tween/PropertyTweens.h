#pragma once
// The tween kinds that act on a node's transform, on its widgets' alpha, or on any float through
// callbacks. Made by the TweenSystem; each reads its start value when it first runs.
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;

enum class Axis { X, Y, Z };

// Position (world or local) or local scale towards a target vector.
class Vec3Tween : public Tween {
 public:
  enum class Property { Position, LocalPosition, LocalScale };
  Vec3Tween(Handle<Node> target, Property property, Vec3 to, float duration);

 private:
  bool Capture() override;
  void Apply(float e) override;
  Vec3 Read(const Node& n) const;
  Property property_;
  Vec3 from_{}, to_;
};

// One axis of the local scale.
class ScaleAxisTween : public Tween {
 public:
  ScaleAxisTween(Handle<Node> target, Axis axis, float to, float duration);

 private:
  bool Capture() override;
  void Apply(float e) override;
  Axis axis_;
  float from_ = 0, to_;
};

// World or local rotation towards Euler angles (degrees), along the shorter arc.
class RotationTween : public Tween {
 public:
  RotationTween(Handle<Node> target, bool local, Vec3 toEuler, float duration);

 private:
  bool Capture() override;
  void Apply(float e) override;
  bool local_;
  Quat from_{}, to_;
};

// Alpha of the node's CanvasGroup when it has one, otherwise of every Image, RawImage and Text
// on the node itself, each from its own start alpha.
class FadeTween : public Tween {
 public:
  FadeTween(Handle<Node> target, float toAlpha, float duration);

 private:
  struct Part {
    Handle<Component> component;
    float from;
  };
  bool Capture() override;
  void Apply(float e) override;
  float to_;
  std::vector<Part> parts_;
};

// Any float through a getter and a setter (counters that count up, bars).
class FloatTween : public Tween {
 public:
  FloatTween(Handle<Node> owner, std::function<float()> getter, std::function<void(float)> setter, float to,
             float duration);

 private:
  bool Capture() override;
  void Apply(float e) override;
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  float from_ = 0, to_;
};

// Linear blend that returns the ends exactly.
inline float LerpExact(float a, float b, float t) { return t == 0 ? a : t == 1 ? b : a + (b - a) * t; }
inline Vec3 LerpExact(Vec3 a, Vec3 b, float t) { return t == 0 ? a : t == 1 ? b : a + (b - a) * t; }

}  // namespace engine
