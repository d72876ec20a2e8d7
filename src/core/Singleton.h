#pragma once
// Base of the plain managers (EventManager, UserDBManager, ActorManager, TutorialManager): the
// first Instance() call builds the manager with its parameterless constructor; later calls
// return the same object, which lives until the process ends.
#include <memory>

template <class T>
class Singleton {
 public:
  static T* Instance() {
    if (!_instance) _instance.reset(new T());
    return _instance.get();
  }
  // Drops the instance so that the next Instance() builds a fresh one (tests and shutdown).
  static void DestroyInstance() { _instance.reset(); }

 protected:
  Singleton() = default;
  inline static std::unique_ptr<T> _instance;
};
