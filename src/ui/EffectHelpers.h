#pragma once
// Three small helpers of the effect templates: DelayDestroy removes its object after a while,
// BgkMove scrolls a raw image's texture diagonally, ParticleSystemUtill logs when the particle
// system on its object stops. Each lives on the node it acts on.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class DelayDestroy : public engine::Component {
 public:
  float Time = 1;  // seconds
  std::string TypeName() const override { return "DelayDestroy"; }

 protected:
  void OnStart() override;
};

class BgkMove : public engine::Component {
 public:
  engine::Handle<engine::RawImage> imgIcon;
  float offsetValue = 0;
  float offsetSpeed = 0.1f;
  std::string TypeName() const override { return "BgkMove"; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
};

class ParticleSystemUtill : public engine::Component {
 public:
  std::string TypeName() const override { return "ParticleSystemUtill"; }
  // The system on this node stopped.
  void OnParticleSystemStopped();

 protected:
  void OnStart() override;
};
