#pragma once
// A rising "+N" gold figure: it jumps 40 pixels, grows, waits and fades, and credits its gold to
// the profile the moment it is shown. Pooled by PerfabManager and parented to Game.goldShowUI.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"

class JumpGold : public engine::Component {
 public:
  // The coin and the figure fade out together over this time; the widget goes when they end.
  static constexpr float kFadeSeconds = 0.2f;

  engine::Handle<engine::Text> txtGold;
  engine::Handle<engine::Image> img;
  engine::Handle<engine::UIRect> rect;
  float moveDis = 40;
  engine::Vec3 target{};
  int gold = 10;
  engine::TweenRef tweenerImgAlpha;
  engine::TweenRef tweenerTxtAlpha;
  engine::TweenRef tweenerScale;
  float runTime = -1000;
  float waiteTime = 0.3f;

  // Once, at creation by the pool: finds the widgets and writes the default text. The reusable
  // tweens are made the first time the figure is in a scene.
  void Init();
  // Starts the rise at screen position pos and credits amount to the gold at once.
  void Show(engine::Vec3 pos, int amount);
  // The image has faded: back to the pool, hidden, tweens rewound.
  void Finish();

  std::string TypeName() const override { return "JumpGold"; }

 protected:
  void OnUpdate(float dt) override;

 private:
  void MakeTweens();
  bool tweensMade_ = false;
};
