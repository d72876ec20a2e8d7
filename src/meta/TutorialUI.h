#pragma once
// The tutorial overlay: darkens the screen, lifts the widget the step names above the
// darkening, points the hand at it and shows the step's hint; a timed step counts its seconds
// here and reports them. A child screen of the interface root (Game.tutorialUI), driven by
// TutorialManager. The darkening shows only while the lifted widget is on screen, so a step
// whose widget is missing or closed never locks the player out of the game.
#include <string>

#include "config/DEFINE.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class TutorialUI : public ScreenBase {
 public:
  inline static const std::string kBuyCardValue = "btnGetNewCard";

  engine::Handle<engine::Image> imgBgk;
  engine::Handle<engine::Image> finger;
  engine::Handle<engine::Node> compShow;
  engine::Handle<engine::Node> buyCardShow;
  std::string tutorialId = DEFINE::STRING_EMPTY;
  float runTime = 0;
  float waiteTime = 0;
  engine::Handle<engine::Node> hightLightBtn;

  void StepStart(const std::string& _tutorialId);
  void Clear();

  // The node a mask path names: each "/"-separated name is looked for below the one before it,
  // starting from the scene root ("MainUI/btnGetNewCard"); nullptr when any part is missing.
  static engine::Node* FindMaskTarget(engine::Node& root, const std::string& path);
  static bool HasMask(const std::string& maskPath);

  std::string TypeName() const override { return "TutorialUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 private:
  void Highlight();
  void PlaceFinger(float dt);
  void ShowDarkening(bool on);
  // Draws the remembered widget above the darkening, or back in its place.
  void Lift(bool on);
  // A screen shown over the one that holds the widget (drawn after it).
  bool CoveredByAnotherScreen(engine::Node& target) const;
  bool OtherScreenOpen() const;  // a screen besides the main one and this
  std::string maskPath_;
  float fingerPhase_ = 0;
  bool lifted_ = false;
  bool timedStep_ = false;  // a step that ends after its time, with its hint
};
