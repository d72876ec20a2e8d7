#pragma once
// The screens of one scene by class name, in the order they became ready. Hiding every screen,
// the "screens" dump and look-ups by name all read it. A scene system: owned by the scene, it
// holds weak handles, so a destroyed screen simply drops out.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

class ScreenBase;

class ScreenRegistry : public engine::SceneSystem {
 public:
  explicit ScreenRegistry(engine::Scene& /*scene*/) {}

  // A second screen of a class already registered is refused with an error line: look-ups by
  // class name must not depend on which one came first.
  void Add(ScreenBase& screen);
  void Remove(ScreenBase& screen);

  // The screen of that class name, or nullptr.
  ScreenBase* Find(std::string_view className) const;
  template <class T>
  T* Find() const {
    for (const auto& h : screens_)
      if (T* t = dynamic_cast<T*>(h.get())) return t;
    return nullptr;
  }

  std::vector<ScreenBase*> All() const;
  // Class names of the screens shown now (active in the scene), in registry order.
  std::vector<std::string> ShownNames() const;
  void HideAll();

 private:
  std::vector<engine::Handle<ScreenBase>> screens_;
};

// A screen field of a controller: looked up in its scene's registry by type when first used,
// then kept as a weak handle. Reads like a handle (get, ->, bool). owner is the component that
// holds the field, so it outlives the field's uses.
template <class T>
class ScreenRef {
 public:
  explicit ScreenRef(const engine::Component* owner) : owner_(owner) {}
  ScreenRef(const ScreenRef&) = delete;
  ScreenRef& operator=(const ScreenRef&) = delete;

  T* get() const {
    if (T* t = cached_.get()) return t;
    engine::Scene* s = owner_ ? owner_->scene() : nullptr;
    auto* registry = s ? s->FindSystem<ScreenRegistry>() : nullptr;
    T* found = registry ? registry->Find<T>() : nullptr;
    if (found) cached_ = found->template handle<T>();
    return found;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  const engine::Component* owner_;
  mutable engine::Handle<T> cached_;
};
