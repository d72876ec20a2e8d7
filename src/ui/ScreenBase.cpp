/*
 * Runs the start and end of a screen's life. OnReady registers the screen, then finds its widgets,
 * then binds listeners; Bind skips an empty handle, so a button must be found before it is bound.
 */
#include "ui/ScreenBase.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "ui/BtnClick.h"
#include "ui/ScreenRegistry.h"

bool ScreenBase::IsShown() const { return node() && node()->activeSelf(); }

void ScreenBase::Hide() {
  if (node()) node()->SetActive(false);
}

void ScreenBase::Bind(const engine::Handle<BtnClick>& button, std::function<void()> fn) {
  if (BtnClick* b = button.get()) b->AddListener(*this, std::move(fn));
}

void ScreenBase::OnReady() {
  if (engine::Scene* s = scene()) s->System<ScreenRegistry>().Add(*this);
  FindWidgets();
  BindListeners();
}

void ScreenBase::OnDestroy() {
  if (engine::Scene* s = scene())
    if (auto* registry = s->FindSystem<ScreenRegistry>()) registry->Remove(*this);
}
