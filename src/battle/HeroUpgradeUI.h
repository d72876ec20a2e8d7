#pragma once
// The hero screen: one row per hero of the configuration, in a scrolling list, each with its
// model, stats, skills and the fight, free and upgrade buttons. Rows are made on the first
// opening and kept for the run; every opening, fight, free and upgrade refreshes them. A child
// screen of the interface root (Game.heroUpgradeUI).
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"
#include "ui/ScreenBase.h"

class BtnClick;
class UpgradeItem;

class HeroUpgradeUI : public ScreenBase {
 public:
  inline static const std::string kRowTemplate = "UI/UpgradeItem";
  static constexpr float kRowSpacing = 12;

  engine::Handle<BtnClick> btnClose;
  engine::Handle<engine::ScrollView> heroList;
  std::vector<engine::Handle<UpgradeItem>> items;

  void ShowUI();
  void ResetItems();
  void onCloseClick();

  // The list's order, top to bottom, of n rows made in order 0 .. n-1: each position in turn
  // sends the row then standing there to the end.
  static std::vector<size_t> RowOrder(size_t n);

  std::string TypeName() const override { return "HeroUpgradeUI"; }

 protected:
  void FindWidgets() override;
  void BindListeners() override;

 private:
  engine::Node* Content() const;
  void Reorder();
  void LayOutRows();
};
