#pragma once
// Base of the scene managers (GameDateManager, CameraManager, PerfabManager, SoundManager): a
// component found in the current scene (SceneContext) or, when the scene has none, added to a
// new node named after the manager's TypeName(). Init() runs whenever a new instance is taken.
// The instance is held weakly: once its node is destroyed, the next Instance() finds or
// creates a replacement.
#include <memory>
#include <string>

#include "core/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // Needs a current scene; without one it logs an error and returns nullptr.
  static T* Instance();
  // The instance taken last, if it still lives; never finds or creates one (for tear-down paths).
  static T* Existing() {
    T* current = _instance.get();
    return current && current->node() && !current->node()->IsDestroyed() ? current : nullptr;
  }
  virtual void Init() {}

 private:
  inline static engine::Handle<T> _instance;
};

template <class T>
T* MonoSingleton<T>::Instance() {
  if (T* current = _instance.get()) {
    if (current->node() && !current->node()->IsDestroyed()) return current;
  }
  engine::Scene* scene = SceneContext::Current();
  if (!scene) {
    engine::Log::Error("MonoSingleton: no current scene to find or create a manager in");
    return nullptr;
  }
  T* found = scene->root().template GetComponentInChildren<T>(false);
  if (!found) {
    auto component = std::make_shared<T>();
    engine::Node* holder = scene->CreateNode(component->TypeName());
    holder->AttachComponent(component);
    found = component.get();
  }
  _instance = found->template handle<T>();
  found->Init();
  return found;
}
