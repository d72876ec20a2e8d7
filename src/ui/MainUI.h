#pragma once
// The main screen over the board: gold, diamonds and level, the buy button with its price and red
// dot, the box bar, the settings panel and the buttons that start the battle and open the other
// screens. A child screen of the Game node, shown by the Main state and hidden when it leaves.
#include "engine/animation/Animator.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;
class MyBar;
class MoveSoliderShow;

class MainUI : public ScreenBase {
 public:
  inline static const std::string kGoldPulseState = "pulse";

  engine::Handle<engine::Text> txtGold;
  engine::Handle<engine::Text> txtDiamond;
  engine::Handle<engine::Text> txtNewCardCost;
  engine::Handle<engine::Text> txtLevelNum;
  engine::Handle<engine::Text> txtTips;
  engine::Handle<BtnClick> btnStartGame;
  engine::Handle<BtnClick> btnGetNewCard;
  engine::Handle<BtnClick> btnHero;
  engine::Handle<BtnClick> btnTask;
  engine::Handle<BtnClick> btnShop;
  engine::Handle<BtnClick> btnGacha;
  engine::Handle<BtnClick> btnSigin;
  engine::Handle<BtnClick> btnAddGold;
  engine::Handle<BtnClick> btnAddDdamond;
  engine::Handle<BtnClick> btnSet;
  engine::Handle<BtnClick> btnBox;
  engine::Handle<MyBar> barBox;
  engine::Handle<engine::Image> boxGet;
  engine::Handle<engine::Image> buyCardRedPoingt;
  engine::Handle<engine::Image> taskRedPoingt;
  engine::Handle<MoveSoliderShow> moveShow;
  engine::Handle<engine::Image> goldIcon;
  engine::Handle<BtnClick> btnMusicSet;
  engine::Handle<BtnClick> btnSharkSet;
  engine::TweenRef tweenerSet;
  engine::Handle<engine::UIRect> imgSetShow;
  engine::Handle<engine::Image> imgNoMusic;
  engine::Handle<engine::Image> imgNoShark;
  engine::Handle<engine::Animator> goldAin;

  // Shows and fills the whole screen.
  void ShowUI();
  // Gold (unless coins are flying to it), diamonds and the buy red dot.
  void RushGoldDiamond();
  // The price label's figure (refreshed when asked) and its colour.
  void SetNewCardCost();
  // The buy red dot and the price colour, from the gold, the price and the free cells now;
  // runs every frame while the screen is shown.
  void RushBuyState();
  void SetBoxBar();
  // Shows value as gold and pulses the gold icon (coins landing).
  void RushFlyGold(int value);
  void RushGameSet();
  void ShowTaskRedBag(bool show);

  // Button actions.
  void onStartClick();
  void GetNewCard();
  void ClickHero();
  void ClickTask();
  void ClickShop();
  void ClickGacha();
  void ClickSigin();
  void ClickBox();
  void ClickSet();
  void SetGameMusic();
  void SetGameShark();
  void ChangeScene();

  std::string TypeName() const override { return "MainUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;
  void OnUpdate(float dt) override;

 private:
  engine::Vec3 goldIconScale_{1, 1, 1};
};
