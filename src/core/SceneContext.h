#pragma once
// The scene the game currently runs in. Scene singletons look for themselves there and are
// created there on first use. The program sets it once its scene exists; tests use Scope.
namespace engine {
class Scene;
}

class SceneContext {
 public:
  static engine::Scene* Current();
  // The owner must clear it (nullptr) before the scene is destroyed.
  static void SetCurrent(engine::Scene* scene);

  // Makes a scene current for its lifetime and restores the previous one afterwards.
  class Scope {
   public:
    explicit Scope(engine::Scene& scene);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    engine::Scene* previous_;
  };
};
