#pragma once
// The base of every screen: a component on the screen's root node that, once its subtree is
// ready, registers with the scene's ScreenRegistry under its class name, finds its widgets and
// binds its listeners to its own lifetime. Owned by its node like any component; the registry
// only holds weak handles. A new screen is one subclass plus one template.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class BtnClick;

class ScreenBase : public engine::Component {
 public:
  // Shown in the sense the game uses: the screen's own node is switched on.
  bool IsShown() const;
  void Hide();

 protected:
  // Once, when the subtree is ready: look the widgets up by child name.
  virtual void FindWidgets() {}
  // Once, right after FindWidgets: connect buttons and animators (use Bind, or pass *this as
  // the owner), so no callback outlives the screen.
  virtual void BindListeners() {}

  // The button's action becomes fn for as long as this screen lives.
  void Bind(const engine::Handle<BtnClick>& button, std::function<void()> fn);

  // Subclasses that override these call the base first.
  void OnReady() override;
  void OnDestroy() override;
};
