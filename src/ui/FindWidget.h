#pragma once
// Screens find their widgets by child name when they are created; these wrap the look-up
// (depth first, inactive children included) and hand back weak handles.
#include <string_view>

#include "core/GameUtils.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"

namespace uiwidgets {

inline engine::Handle<engine::Node> FindNode(engine::Node* root, std::string_view name) {
  engine::Node* n = GameUtils::CheckChild(root, name);
  return n ? n->handle() : engine::Handle<engine::Node>{};
}

// The component T on the child called name (nothing when either is missing).
template <class T>
engine::Handle<T> Find(engine::Node* root, std::string_view name) {
  engine::Node* n = GameUtils::CheckChild(root, name);
  if (!n) return {};
  T* c = n->GetComponent<T>();
  return c ? c->template handle<T>() : engine::Handle<T>{};
}

template <class T>
engine::Handle<T> Own(engine::Node* node) {
  T* c = node ? node->GetComponent<T>() : nullptr;
  return c ? c->template handle<T>() : engine::Handle<T>{};
}

inline void SetActive(const engine::Handle<engine::Node>& n, bool on) {
  if (engine::Node* p = n.get()) p->SetActive(on);
}

template <class T>
void SetActive(const engine::Handle<T>& c, bool on) {
  if (T* p = c.get()) p->node()->SetActive(on);
}

// "Shown" in the sense the screens use: the widget's own node is switched on.
template <class T>
bool IsShown(const engine::Handle<T>& c) {
  T* p = c.get();
  return p && p->node()->activeSelf();
}

}  // namespace uiwidgets
