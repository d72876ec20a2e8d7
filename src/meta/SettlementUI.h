#pragma once
// The settlement screen after a battle: won or lost, the level, the battle's gold, the bar
// towards the settlement box and the bar through the current group of five levels with a mark
// per level. After a win both bars run for two seconds, then the buttons appear and a full box
// opens. The player leaves with the gold (coins fly) or doubles it through a rewarded video.
// A screen under the UI root (Game.settlementUI), kept for the whole run.
#include <array>
#include <cstdint>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;
class MyBar;

class SettlementUI : public ScreenBase {
 public:
  static constexpr int kGroupSize = 5;
  inline static const std::string kBoxClosed = "Texture/UI/iconBoxClose";
  inline static const std::string kBoxOpen = "Texture/UI/iconBoxOpen";

  engine::Handle<BtnClick> btnGetNor;
  engine::Handle<BtnClick> btnGetDouble;
  engine::Handle<BtnClick> btnClose;  // the cross at the top right, same as btnGetNor
  engine::Handle<engine::Text> txtLevelNum;
  engine::Handle<engine::Text> txtGoldNum;
  engine::Handle<engine::Image> imgSucc;
  engine::Handle<engine::Image> imgFail;
  engine::Handle<MyBar> barBox;
  engine::Handle<MyBar> barGame;
  std::array<engine::Handle<engine::Image>, kGroupSize> failIcon;
  std::array<engine::Handle<engine::Image>, kGroupSize> Icon;
  engine::Handle<engine::Image> imgBox;

  bool win = false;
  const std::array<float, 6> barValue{0.16f, 0.3f, 0.455f, 0.615f, 0.765f, 1.0f};
  float startBarValue = 0, targetBarValue = 0;
  float startGameBarValue = 0, targetGameBarValue = 0;
  float run = 0;
  float totalTime = 2.0f;

  // Once per settlement, by the Settlement state's entry (gameLevel is still the level played).
  void ShowUI(bool isWin);
  // The failed mark at level position index (0..4), normal marks elsewhere; -1: normal only.
  void SetFailShow(int index);
  void onBackMainClick();
  void onDoubleClick();

  // The position of a level in its group of five, 0..4 (levels below 1 included).
  static int LevelPosition(int gameLevel);
  // Counts the settlements shown; a video's reward pays only for the one it was asked for.
  uint64_t serial() const { return serial_; }
  bool doubled() const { return doubled_; }

  std::string TypeName() const override { return "SettlementUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;

 private:
  void DrawBars(float box, float game);
  void ShowButtons(bool on);
  // The doubling reward: pays once, only while the settlement it was asked for is current.
  void PayDouble(uint64_t forSerial);
  uint64_t serial_ = 0;
  bool doubled_ = false;
  bool left_ = false;  // the plain exit was taken
};
