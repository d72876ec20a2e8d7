// The screen base: screens register by class name once ready, the game's screen fields, the
// hide-all and the screens dump read that registry, and a screen's listeners die with it.
#include <gtest/gtest.h>

#include "board/ComposeUI.h"
#include "engine/debug/DebugDump.h"
#include "engine/log/Log.h"
#include "ui/BtnClick.h"
#include "ui/FindWidget.h"
#include "ui/LuckUI.h"
#include "ui/MainUI.h"
#include "ui/RewardUI.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenFixture.h"

namespace uitest {
namespace {

// A screen the game knows nothing about: one class, one subtree.
class ProbeUI : public ScreenBase {
 public:
  engine::Handle<BtnClick> btnOk;
  int presses = 0;
  bool widgetsFoundBeforeBinding = false;
  std::string TypeName() const override { return "ProbeUI"; }

 protected:
  void FindWidgets() override { btnOk = uiwidgets::Find<BtnClick>(node(), "btnOk"); }
  void BindListeners() override {
    widgetsFoundBeforeBinding = static_cast<bool>(btnOk);
    Bind(btnOk, [this] { ++presses; });
  }
};

class ScreenBaseTest : public ScreenTest {
 protected:
  // A probe screen under the UI root with a button the size of a real one.
  ProbeUI* AddProbe() {
    engine::Node* uiRoot = scene->Find("UIRoot");
    auto root = engine::Node::Create("ProbeUI");
    auto* rect = root->AddComponent<engine::UIRect>();
    rect->SetSize({720, 1280});
    auto* probe = root->AddComponent<ProbeUI>();
    auto btn = engine::Node::Create("btnOk");
    btn->AddComponent<engine::UIRect>()->SetSize({200, 100});
    btn->AddComponent<engine::Image>();
    btn->AddComponent<engine::Button>();
    btn->AddComponent<BtnClick>();
    root->AddChild(btn);
    uiRoot->AddChild(root);
    return probe;
  }
  ScreenRegistry& Registry() { return scene->System<ScreenRegistry>(); }
};

TEST_F(ScreenBaseTest, TheGamesScreensAreRegisteredByClassAndShownNamesComeFromThere) {
  EXPECT_EQ(Registry().Find("MainUI"), G().mainUI.get());
  EXPECT_NE(G().composeUI.get(), nullptr);
  EXPECT_NE(G().rewardCardUI.get(), nullptr);
  EXPECT_NE(G().luckUI.get(), nullptr);
  EXPECT_EQ(G().ActiveScreenNames(), (std::vector<std::string>{"MainUI"}));
  EXPECT_EQ(engine::DebugDump::CollectProviders().at("screens"), nlohmann::json::array({"MainUI"}));
}

TEST_F(ScreenBaseTest, ANewScreenNeedsNoEditInTheGame) {
  ProbeUI* probe = AddProbe();
  EXPECT_TRUE(probe->widgetsFoundBeforeBinding) << "the subtree was ready before the screen";
  EXPECT_EQ(Registry().Find<ProbeUI>(), probe);
  auto names = G().ActiveScreenNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "ProbeUI"), names.end());
  Click("ProbeUI/btnOk");
  EXPECT_EQ(probe->presses, 1);

  G().InitGameUI();  // hides every registered screen
  EXPECT_FALSE(probe->IsShown());
  EXPECT_FALSE(G().mainUI->IsShown());
}

TEST_F(ScreenBaseTest, ADestroyedScreenLeavesTheRegistryAndItsButtonsActionDiesWithIt) {
  ProbeUI* probe = AddProbe();
  BtnClick* ok = probe->btnOk.get();
  // The button outlives the screen: move it out first, then destroy the screen.
  ok->node()->SetParent(scene->Find("UIRoot"));
  scene->Destroy(probe->node());
  Frames(1);
  EXPECT_EQ(Registry().Find("ProbeUI"), nullptr);
  Click(ok);  // would call into the freed screen without the owner binding
  EXPECT_FALSE(DEFINE::BTN_CLICK) << "the press lock is released all the same";
}

TEST_F(ScreenBaseTest, ASecondScreenOfTheSameClassIsRefusedWithAnErrorLine) {
  engine::LogCapture log;
  ProbeUI* first = AddProbe();
  AddProbe();
  EXPECT_EQ(Registry().Find<ProbeUI>(), first);
  EXPECT_TRUE(log.ContainsSubstring("ScreenRegistry: a second ProbeUI"));
}

}  // namespace
}  // namespace uitest
