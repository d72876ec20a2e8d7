/*
 * Runs the life of nodes and components and the frame loop. Registering puts a component into the
 * registry and, unless its flags rule it out, the two tick lists; activation and deactivation flip
 * its live byte there, and Step walks the lists by index. A component that leaves only nulls its
 * place, so hooks can remove components in mid-walk, and FlushDestroyed closes the holes as the
 * last act of Step. Destroy marks and queues; DestroyNow does the work for a whole subtree, from
 * the queue, DestroyImmediate or the destructor.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <functional>

namespace engine {

Scene::Scene() : root_(Node::Create("root")) {
  root_->scene_ = this;
  root_->RefreshActive(this);
}

Scene::~Scene() {
  tearingDown_ = true;
  // A copy of the list, because DestroyNow detaches each node from the root while this loop runs.
  // The root itself stays out of DestroyNow.
  auto kids = root_->children_;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) DestroyNow(**it);
  // Systems go after the nodes: components may still talk to them while being destroyed.
  systemOrder_.clear();
  // systemOrder_ holds raw pointers into these, so it is emptied first.
  systems_.clear();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
  auto n = Node::Create(std::move(name));
  return (parent ? parent : root_.get())->AddChild(std::move(n));
}

// "a/b/c" names c with an ancestor b, which has an ancestor a; the chain may skip nodes in
// between, so a path can name a widget under its screen without spelling out every panel.
static bool PathMatches(const Node& n, std::string_view path) {
  // Matches from the last name upwards. For "a/c" and a node at a/b/c, "c" matches the node
  // itself, then the climb passes b and stops at a. Taking the nearest matching ancestor is
  // enough, since it leaves the most ancestors for the names still to come.
  size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (n.name() != last) return false;
  const Node* cur = n.parent();
  while (slash != std::string_view::npos) {
    path = path.substr(0, slash);
    slash = path.rfind('/');
    std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
    while (cur && cur->name() != part) cur = cur->parent();
    if (!cur) return false;
    cur = cur->parent();
  }
  return true;
}

Node* Scene::Find(std::string_view nameOrPath) const {
  std::function<Node*(Node&)> walk = [&](Node& n) -> Node* {
    for (auto& c : n.children()) {
      if (!c->ActiveInScene() || c->IsDestroyed()) continue;
      if (PathMatches(*c, nameOrPath)) return c.get();
      if (Node* f = walk(*c)) return f;
    }
    return nullptr;
  };
  return walk(*root_);
}

void Scene::Destroy(Node* node) {
  if (!node || node->destroyed_ || node == root_.get()) return;
  if (!node->pendingDestroy_) {
    // Marking the subtree makes Runnable refuse its components for the rest of this frame. Only
    // the top node is queued, because DestroyNow takes the descendants with it.
    node->ForEachDescendant([](Node& d) { d.pendingDestroy_ = true; });
    node->pendingDestroy_ = true;
    pendingNodes_.push_back(node->handle());
  }
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroyed_ || c->pendingDestroy_) return;
  c->pendingDestroy_ = true;
  pendingComponents_.push_back(c->handle());
}

void Scene::DestroyImmediate(Node* node) {
  if (node && !node->destroyed_ && node != root_.get()) DestroyNow(*node);
}

void Scene::TickList::Join(Component& c, bool skip) {
  if (skip) return;
  // The slot is the component's index in items. It is reached through a member pointer, so the
  // same code serves both the frame and the fixed list.
  c.*slot = static_cast<int>(items.size());
  items.push_back(&c);
  live.push_back(c.live_ ? 1 : 0);
}

bool Scene::TickList::Leave(Component& c) {
  const int at = c.*slot;
  c.*slot = -1;
  // The index counts only if that place still holds this component. True means a hole was made,
  // which the caller records for FlushDestroyed.
  if (at < 0 || static_cast<size_t>(at) >= items.size() || items[static_cast<size_t>(at)] != &c) return false;
  items[static_cast<size_t>(at)] = nullptr;
  live[static_cast<size_t>(at)] = 0;
  return true;
}

void Scene::TickList::SetLive(Component& c, bool on) {
  const int at = c.*slot;
  if (at >= 0 && static_cast<size_t>(at) < items.size() && items[static_cast<size_t>(at)] == &c)
    live[static_cast<size_t>(at)] = on ? 1 : 0;
}

// Slides the survivors down in order and renumbers their slots: [A, null, C] becomes [A, C], and
// C's slot goes from 2 to 1.
void Scene::TickList::CloseHoles() {
  size_t w = 0;
  for (size_t r = 0; r < items.size(); ++r) {
    Component* c = items[r];
    if (!c) continue;
    c->*slot = static_cast<int>(w);
    items[w] = c;
    live[w++] = live[r];
  }
  items.resize(w);
  live.resize(w);
}

void Scene::RegisterComponent(Component& c) {
  c.registryIndex_ = static_cast<int>(components_.size());
  components_.push_back(&c);
  updaters_.Join(c, c.noUpdate_);
  fixedUpdaters_.Join(c, c.noFixedUpdate_);
}

void Scene::UnregisterComponent(Component& c) {
  if (c.registryIndex_ >= 0 && static_cast<size_t>(c.registryIndex_) < components_.size() &&
      components_[static_cast<size_t>(c.registryIndex_)] == &c) {
    // Nulled rather than erased, so the registryIndex_ of the components behind it stays right
    // until the flush.
    components_[static_cast<size_t>(c.registryIndex_)] = nullptr;
    componentsHaveHoles_ = true;
  }
  c.registryIndex_ = -1;
  if (updaters_.Leave(c)) tickListsHaveHoles_ = true;
  if (fixedUpdaters_.Leave(c)) tickListsHaveHoles_ = true;
}

void Scene::ActivateComponent(Component& c) {
  if (c.destroyed_ || !c.node_ || !c.node_->activeInScene_) return;
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
  }
  // OnCreate may have disabled or destroyed the component or switched its node off, so everything
  // is checked again. Live is set before OnEnable so that a deactivation from inside that hook
  // still runs OnDisable.
  if (c.enabled_ && !c.live_ && !c.destroyed_ && c.node_->activeInScene_) {
    SetLive(c, true);
    c.OnEnable();
  }
}

void Scene::DeactivateComponent(Component& c) {
  if (!c.live_) return;
  // Cleared before the hook, so a nested call returns at the check above and OnDisable runs once.
  SetLive(c, false);
  c.OnDisable();
}

void Scene::SetLive(Component& c, bool on) {
  c.live_ = on;
  updaters_.SetLive(c, on);
  fixedUpdaters_.SetLive(c, on);
}

size_t Scene::LiveComponentCount() const {
  return static_cast<size_t>(
      std::count_if(components_.begin(), components_.end(), [](Component* c) { return c && c->live_; }));
}

void Scene::RunPhase(FramePhase phase, float dt) {
  // Goes by index because OnPhase may create a system, and growing systemOrder_ would invalidate
  // iterators. A system added here still gets this phase.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnPhase(phase, dt);
}

static bool Runnable(const Component* c) {
  return c && c->IsActiveAndEnabled() && !c->IsDestroyed() && !c->node()->IsPendingDestroy();
}

void Scene::Step(float frameSeconds) {
  if (frameSeconds < 0) frameSeconds = 0;
  ++frameCount_;
  unscaledTime_ += frameSeconds;
  deltaTime_ = frameSeconds * timeScale_;
  time_ += deltaTime_;

  RunPhase(FramePhase::Input, deltaTime_);

  accumulator_ += deltaTime_;
  int steps = 0;
  // The small tolerance lets a step run when rounding leaves the accumulator a hair short. With
  // the default 0.02 step, a 0.05 frame runs two steps and carries about 0.01 over.
  while (accumulator_ + 1e-9 >= fixedDt_ && steps < maxFixedSteps_) {
    accumulator_ -= fixedDt_;
    ++steps;
    inFixedStep_ = true;
    size_t n = fixedUpdaters_.items.size();
    for (size_t i = 0; i < n; ++i) {
      if (!fixedUpdaters_.live[i]) continue;
      Component* c = fixedUpdaters_.items[i];
      // started_ is set in the frame update loop below, so a component gets no fixed update before
      // its OnStart.
      if (!c || !Runnable(c) || !c->started_) continue;
      c->OnFixedUpdate(fixedDt_);
      if (c->noFixedUpdate_ && fixedUpdaters_.Leave(*c)) tickListsHaveHoles_ = true;
    }
    RunPhase(FramePhase::AfterFixedStep, fixedDt_);
    inFixedStep_ = false;
  }
  // With the defaults, 0.5 seconds of game time runs 8 steps worth 0.16, and the remaining 0.34 is
  // dropped instead of burdening later frames.
  if (steps == maxFixedSteps_ && accumulator_ >= fixedDt_) accumulator_ = 0;  // spiral of death guard

  size_t n = updaters_.items.size();  // components added during updates start next frame
  for (size_t i = 0; i < n; ++i) {
    if (!updaters_.live[i]) continue;
    Component* c = updaters_.items[i];
    if (!c || !Runnable(c)) continue;
    if (!c->started_) {
      c->started_ = true;
      c->OnStart();
      // OnStart may have disabled or destroyed the component, in which case its first OnUpdate
      // must not follow.
      if (!Runnable(c)) continue;
    }
    c->OnUpdate(deltaTime_);
    if (c->noUpdate_ && updaters_.Leave(*c)) tickListsHaveHoles_ = true;
  }

  RunPhase(FramePhase::Timers, deltaTime_);
  RunPhase(FramePhase::Tweens, deltaTime_);
  RunPhase(FramePhase::Animation, deltaTime_);
  RunPhase(FramePhase::Navigation, deltaTime_);
  RunPhase(FramePhase::Late, deltaTime_);
  FlushDestroyed();
}

void Scene::FlushDestroyed() {
  // Hooks run here may queue more destruction, so this repeats until both queues are empty. Each
  // batch is moved out first, so Destroy can push without disturbing the loop over it.
  while (!pendingNodes_.empty() || !pendingComponents_.empty()) {
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& h : comps) {
      Component* c = h.get();
      if (!c) continue;
      // Holds the component alive past the erase below, which may drop its last other owner.
      auto keep = c->shared_from_this();
      DeactivateComponent(*c);
      if (c->created_) c->OnDestroy();
      UnregisterComponent(*c);
      c->destroyed_ = true;
      auto& list = c->node_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    auto nodes = std::move(pendingNodes_);
    pendingNodes_.clear();
    for (auto& h : nodes)
      if (Node* node = h.get()) DestroyNow(*node);
  }
  if (componentsHaveHoles_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    // Indices must match places again, or UnregisterComponent would not recognise its component.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = static_cast<int>(i);
    componentsHaveHoles_ = false;
  }
  if (tickListsHaveHoles_) {
    updaters_.CloseHoles();
    fixedUpdaters_.CloseHoles();
    tickListsHaveHoles_ = false;
  }
}

void Scene::DestroyNow(Node& node) {
  if (node.destroyed_) return;
  // Detach may release the parent's ownership, and the node is still needed for the forget pass.
  auto keep = node.shared_from_this();
  // Disable the whole subtree first, then destroy children before their parent.
  std::function<void(Node&)> disable = [&](Node& n) {
    for (auto& c : n.components_) DeactivateComponent(*c);
    n.activeInScene_ = false;
    for (auto& ch : n.children_) disable(*ch);
  };
  disable(node);
  std::function<void(Node&)> destroy = [&](Node& n) {
    // Copies, so hooks may change the real lists. Children [A, B] go B, then A, then this node's
    // own components.
    auto kids = n.children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) destroy(**it);
    auto comps = n.components_;
    for (auto& c : comps) {
      if (c->created_ && !c->destroyed_) c->OnDestroy();
      UnregisterComponent(*c);
      c->destroyed_ = true;
    }
    for (auto* s : systemOrder_) s->OnNodeDestroyed(n);
    n.destroyed_ = true;
  };
  destroy(node);
  node.Detach();
  // scene_ is cleared last, so the hooks and systems called above can still reach the scene from
  // the node.
  std::function<void(Node&)> forget = [&](Node& n) {
    n.scene_ = nullptr;
    for (auto& ch : n.children_) forget(*ch);
  };
  forget(node);
}

}  // namespace engine
