#pragma once
// Runs every tween of a scene in the Tweens phase of each frame and makes the tweens the game
// asks for. Owned by the scene: get it with scene.System<TweenSystem>(). Tweens run in the order
// they were made; tweens made by a completion callback join the same pass (at their start).
// A tween on a node dies with that node, without calling back.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/ShakeTween.h"

namespace engine {

class TweenSystem : public SceneSystem {
 public:
  explicit TweenSystem(Scene& scene);

  // Transform tweens. The default easing is OutQuad (Linear for shakes). A null node gives an
  // empty TweenRef and an error line.
  TweenRef Move(Node* node, Vec3 worldTarget, float duration);
  TweenRef LocalMove(Node* node, Vec3 localTarget, float duration);
  TweenRef Rotate(Node* node, Vec3 worldEulerTarget, float duration);
  TweenRef LocalRotate(Node* node, Vec3 localEulerTarget, float duration);
  TweenRef Scale(Node* node, Vec3 localScaleTarget, float duration);
  TweenRef Scale(Node* node, float uniformTarget, float duration) {
    return Scale(node, Vec3{uniformTarget, uniformTarget, uniformTarget}, duration);
  }
  TweenRef ScaleAxis(Node* node, Axis axis, float target, float duration);
  // Alpha of the node's CanvasGroup, or of its Image, RawImage and Text components.
  TweenRef Fade(Node* node, float alphaTarget, float duration);
  TweenRef ShakePosition(Node* node, float duration, const ShakeSettings& settings = {});
  TweenRef ShakePosition(Node* node, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                         bool snapping = false, bool fadeOut = true) {
    return ShakePosition(node, duration, ShakeSettings{strength, vibrato, randomness, snapping, fadeOut});
  }
  // Any float from getter() to target through setter. With an owner it dies with that node.
  TweenRef Float(std::function<float()> getter, std::function<void(float)> setter, float target, float duration,
                 Node* owner = nullptr);

  // Kills every tween on node without calling back; returns how many.
  int KillTweensOf(Node* node);
  size_t ActiveCount() const;
  void SetRandomSeed(uint64_t seed) { random_.Seed(seed); }

  void OnPhase(FramePhase phase, float dt) override;
  void OnNodeDestroyed(Node& node) override;

 private:
  TweenRef Add(std::shared_ptr<Tween> tween);
  bool Refuse(Node* node, const char* what) const;

  Scene& scene_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  TweenRandom random_;
};

}  // namespace engine
