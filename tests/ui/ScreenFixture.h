#pragma once
// The booted game with helpers for its screens: presses go through the engine's input at a
// widget's place on screen and wait out the button's press animation.
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "ui/BtnClick.h"

namespace uitest {

class ScreenTest : public gametest::GameTest {
 protected:
  // A full press of a button widget (found by name among active nodes), then its animation.
  void Click(const std::string& name) {
    engine::Node* n = scene->Find(name);
    ASSERT_NE(n, nullptr) << name;
    Press(ScreenOf(*n));
    Release();
    Wait(BtnClick::kPressSeconds + 0.05f);
  }
  void Click(BtnClick* b) {
    ASSERT_NE(b, nullptr);
    Press(ScreenOf(*b->node()));
    Release();
    Wait(BtnClick::kPressSeconds + 0.05f);
  }
  // The nine cells open at level 1.
  static std::vector<std::string> OpenCells() {
    return {"gezi_2", "gezi_3", "gezi_4", "gezi_9", "gezi_10", "gezi_11", "gezi_16", "gezi_17", "gezi_18"};
  }
  void FillBoard(const std::string& card = "dao_1") {
    std::vector<std::pair<std::string, std::string>> all;
    for (auto& key : OpenCells()) all.emplace_back(key, card);
    Place(all);
    QuietIncome();
  }
  // No idle income from here on (until the cells' cards change), so gold stays where a test puts it.
  void QuietIncome() {
    for (auto& key : OpenCells()) CellOf(key).cdTime = 1e9f;
  }
  void SetUp() override {
    gametest::GameTest::SetUp();
    QuietIncome();
  }
  static bool Shown(engine::Node* n) { return n && n->ActiveInScene(); }
  template <class T>
  static bool Shown(const engine::Handle<T>& h) {
    return h && h->node()->ActiveInScene();
  }
  template <class T>
  static bool Shown(const ScreenRef<T>& s) {
    return s && s->node()->ActiveInScene();
  }
};

}  // namespace uitest
