#pragma once
// Moves every enabled NavAgent once per frame in the navigation phase: gathers their nodes'
// world positions, lets the backend steer and separate them, then writes positions (and facing)
// back. Owned by the scene (scene.System<NavWorld>()); the backend is swappable.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBackend.h"
#include "engine/scene/MemberList.h"
#include "engine/scene/Scene.h"

namespace engine {

class NavAgent;

class NavWorld : public SceneSystem {
 public:
  explicit NavWorld(Scene& scene);
  ~NavWorld() override;

  void OnPhase(FramePhase phase, float dt) override;
  // One navigation update of dt seconds (what the navigation phase runs each frame).
  void Step(float dt);

  void SetBackend(std::unique_ptr<NavBackend> backend);
  NavBackend& backend() { return *backend_; }
  size_t AgentCount() const { return agents_.count(); }

 private:
  friend class NavAgent;
  struct ParentFrame {
    const Node* parent = nullptr;
    Mat4 toWorld, toLocal;
    Quat rotation;
    bool identity = true;  // world and local agree (the scene root, say)
  };
  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  const ParentFrame& FrameOf(const Node* parent);
  void Face(NavAgent& agent, const ParentFrame& frame, Vec3 velocity, float dt);

  Scene& scene_;
  std::unique_ptr<NavBackend> backend_;
  MemberList<NavAgent, &NavAgent::slot_> agents_;  // enable order
  std::vector<NavAgentState> states_;
  std::vector<Vec3> before_;         // positions handed to the backend
  std::vector<ParentFrame> frames_;  // parents seen this step
  std::vector<uint32_t> frameOf_;    // per agent, index into frames_
};

}  // namespace engine
