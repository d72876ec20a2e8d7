#pragma once
// One row of the hero screen: the hero's model, level, stats and skills, its collected cards
// against the next price, and the buttons that send it to the board, call it back and raise
// its level. Made from "UI/UpgradeItem" by HeroUpgradeUI, kept for the whole run, refilled in
// place; its model stage is made on the first refresh and cleared when the screen closes.
#include <string>

#include "config/DEFINE.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class BtnClick;
class MyBar;
class SkillInfoBar;
class ShowModelCard;

class UpgradeItem : public engine::Component {
 public:
  inline static const std::string kTipNoVacancies = "No vacancies";
  inline static const std::string kTipCannotUpgrade = "Unable to upgrade";
  inline static const std::string kTipLocked = "Hero locked";
  inline static const std::string kTipNotOwned = "Get this hero's card first";

  engine::Handle<engine::Node> lockShow;
  engine::Handle<engine::Node> notOwnedShow;  // an open hero without a card of it yet
  engine::Handle<engine::Image> imgName;
  engine::Handle<engine::Text> txtLevel;
  engine::Handle<MyBar> barPrice;
  engine::Handle<engine::RawImage> imgModel;
  engine::Handle<engine::Node> imgUp;
  engine::Handle<engine::Text> txtHp, txtDefense, txtAttack;
  engine::Handle<BtnClick> btnFIght, btnFree, btnUpgrade;
  engine::Handle<engine::Text> txtGold;
  engine::Handle<BtnClick> btnActiveSkillInfo, btnPassiveSkillInfo;
  engine::Handle<BtnClick> btnCloseInfo;
  engine::Handle<SkillInfoBar> barActiveSkill, barPassiveSkill;
  std::string heroId = DEFINE::STRING_EMPTY;
  engine::Handle<ShowModelCard> showModelCard;
  int needGold = 0;
  int needPrice = 0;
  bool canup = false;

  void ResetItem(const std::string& cardId);
  void Clear();

  void onFightClick();
  void onFreeClick();
  void onUpgradeClick();
  void onActiveSkillClick();
  void onPassiveSkillClick();
  void onCloseInfoClick();

  // Whether the hero may upgrade now (gold, level cap, next level's cards, owned), read from
  // the profile at the moment of asking.
  bool CanUpgradeNow() const;
  // Owned, unlocked by the game level, and a kind that may fight.
  bool CanFightNow() const;
  // A plain decimal number: no separators, as many decimals as it has ("108", "10.4").
  static std::string PlainNumber(double value);

  std::string TypeName() const override { return "UpgradeItem"; }

 protected:
  void OnCreate() override;
  void OnReady() override;
  void OnDestroy() override;

 private:
  void FindWidgets();
  void ShowInfo(bool active);
};
