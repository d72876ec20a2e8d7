#pragma once
// The scene: owns the node tree under its root, calls component hooks and runs the frame loop.
// One Step(frameSeconds) = input → fixed steps (accumulator) → frame updates → timers →
// tweens → animation events → navigation → end-of-frame destruction. Subsystems plug in as
// SceneSystems, created on first use and owned by the scene.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

enum class FramePhase { Input, AfterFixedStep, Timers, Tweens, Animation, Navigation, Late };

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Called once per frame for each phase except AfterFixedStep, which follows every fixed step.
  virtual void OnPhase(FramePhase /*phase*/, float /*dt*/) {}
  // The node is about to be destroyed (its components' OnDestroy already ran).
  virtual void OnNodeDestroyed(Node& /*node*/) {}
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& root() { return *root_; }
  // A new node under parent (nullptr: the root), active, at the origin.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // Depth first over nodes active in the scene. "a/b/c": a node c below a node b below a node a
  // (each step may skip nodes in between).
  Node* Find(std::string_view nameOrPath) const;

  // Deferred to the end of the frame; handles answer "gone" afterwards.
  void Destroy(Node* node);
  void Destroy(Component* component);
  // For tear-down and tools: destroy now (never from inside a component hook of that node).
  void DestroyImmediate(Node* node);

  void Step(float frameSeconds);
  double time() const { return time_; }  // game seconds since start
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return deltaTime_; }
  uint64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s; }
  float fixedDeltaTime() const { return fixedDt_; }
  void SetFixedDeltaTime(float s) { fixedDt_ = s; }
  int maxFixedStepsPerFrame() const { return maxFixedSteps_; }
  void SetMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n; }
  bool inFixedStep() const { return inFixedStep_; }

  // Screen size in pixels (UI layout and cameras read it; the front end sets it).
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 s) { screenSize_ = s; }

  template <class T>
  T& System() {
    auto it = systems_.find(typeid(T));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    systems_.emplace(typeid(T), std::move(sys));
    systemOrder_.push_back(&ref);
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  size_t LiveComponentCount() const;

 private:
  friend class Node;
  friend class Component;
  void RegisterComponent(Component& c);
  void UnregisterComponent(Component& c);
  void ActivateComponent(Component& c);    // create (once) and enable
  void DeactivateComponent(Component& c);  // disable
  void SetLive(Component& c, bool on);
  void FlushDestroyed();
  void DestroyNow(Node& node);
  void RunPhase(FramePhase phase, float dt);

  std::shared_ptr<Node> root_;
  std::vector<Component*> components_;  // creation order; nulls compacted at frame end
  bool componentsHaveHoles_ = false;
  // The components whose frame (fixed) update may do something, in creation order: one found
  // to have the base no-op leaves its list, so a frame walks only what ticks. Beside each, a
  // byte says whether it is live (enabled on an active node): a battle keeps thousands of
  // hidden widgets and pooled effects that a frame passes over without touching them.
  struct TickList {
    std::vector<Component*> items;
    std::vector<uint8_t> live;
    int Component::*slot;
    void Join(Component& c, bool skip);
    bool Leave(Component& c);  // empties its place; the hole closes at the end of the frame
    void SetLive(Component& c, bool on);
    void CloseHoles();
  };
  TickList updaters_{{}, {}, &Component::updateSlot_}, fixedUpdaters_{{}, {}, &Component::fixedSlot_};
  bool tickListsHaveHoles_ = false;
  std::vector<Handle<Node>> pendingNodes_;
  std::vector<Handle<Component>> pendingComponents_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  std::vector<SceneSystem*> systemOrder_;
  double time_ = 0, unscaledTime_ = 0, accumulator_ = 0;
  float deltaTime_ = 0, timeScale_ = 1, fixedDt_ = 0.02f;
  int maxFixedSteps_ = 8;
  bool inFixedStep_ = false;
  bool tearingDown_ = false;
  uint64_t frameCount_ = 0;
  Vec2 screenSize_{720, 1280};
};

}  // namespace engine
