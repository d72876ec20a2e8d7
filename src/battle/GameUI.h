#pragma once
// The battle display: the level, this battle's gold, each side's units left with a bar, pause
// and continue, the back button, the automatic/manual skill switch and one skill button per
// blue hero. A screen under the interface root, opened by the Playing state and hidden when it
// leaves; owned by its node.
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;
class BtnHeroItem;
class MyBar;

class GameUI : public ScreenBase {
 public:
  static constexpr float kSkillSpacing = 124;  // canvas units between two skill buttons

  engine::Handle<MyBar> enemyBar, playerBar;
  engine::Handle<engine::Text> txtLevel;
  engine::Handle<engine::Text> txtGold;
  engine::Handle<engine::Text> txtLeftR, txtLeftB;
  engine::Handle<BtnClick> btnPause;
  engine::Handle<engine::Node> imgPause;
  engine::Handle<BtnClick> btnGoon;
  engine::Handle<BtnClick> btnBack;
  engine::Handle<BtnClick> btnSkillAuto;
  engine::Handle<BtnClick> btnSkillDo;
  engine::Handle<engine::Node> heroSkillShow;
  engine::Handle<engine::Node> skillList;
  std::vector<engine::Handle<BtnHeroItem>> btnHeroItem;

  // Opens the display for a new battle: level, pause overlay hidden, one skill button per blue
  // hero with an active skill, the skill switch's face.
  void ShowUI();
  void RushInfo(int gold, int leftB, int totalB, int leftR, int totalR);
  void PauseClick();
  void GoonClick();
  void BackClick();
  void ChangeSkillAuto();
  void ShowChangeSkillBtn();

  std::string TypeName() const override { return "GameUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
};
