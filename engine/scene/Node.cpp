#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Scene.h"

namespace engine {

std::shared_ptr<Node> Node::Create(std::string name) { return std::shared_ptr<Node>(new Node(std::move(name))); }

Node::~Node() {
  // Children die with their parent; they never outlive it.
  for (auto& c : children_) c->parent_ = nullptr;
}

void Node::SetLayerRecursive(int l) {
  layer_ = l;
  for (auto& c : children_) c->SetLayerRecursive(l);
}

void Node::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActive(scene_);
}

void Node::RefreshActive(Scene* sceneNow) {
  if (scene_ && scene_ != sceneNow) LeaveScene();
  scene_ = sceneNow;
  bool parentActive = parent_ ? parent_->activeInScene_ : (sceneNow && sceneNow->root_.get() == this);
  bool now = sceneNow && activeSelf_ && parentActive && !destroyed_;
  bool was = activeInScene_;
  if (sceneNow) {
    for (auto& c : components_)
      if (c->registryIndex_ < 0 && !c->destroyed_) sceneNow->RegisterComponent(*c);
  }
  activeInScene_ = now;
  if (now != was) {
    auto comps = components_;  // hooks may add components
    for (auto& c : comps) {
      if (activeInScene_ != now) break;  // a hook flipped us again; that call handled the rest
      if (now)
        sceneNow->ActivateComponent(*c);
      else if (sceneNow)
        sceneNow->DeactivateComponent(*c);
    }
  }
  auto kids = children_;
  for (auto& ch : kids)
    if (ch->parent_ == this) ch->RefreshActive(sceneNow);
  // The children have been through here first, so a component's ready hook sees its subtree
  // created (the active parts of it) and ready.
  if (activeInScene_) ReadyComponents();
}

void Node::ReadyComponents() {
  auto comps = components_;  // hooks may add components
  for (auto& c : comps) {
    if (!c->created_ || c->ready_ || c->destroyed_ || c->node_ != this) continue;
    c->ready_ = true;
    c->OnReady();
    if (!activeInScene_) break;  // a ready hook switched us off
  }
}

// Leaving the scene (moved under a parent outside it) runs the same path as deactivation, then
// takes the components off the scene's list: the systems and the frame loop hold raw pointers
// that must not outlive a detached tree someone frees later. Children follow in their own call.
void Node::LeaveScene() {
  Scene* old = scene_;
  if (activeInScene_) {
    activeInScene_ = false;
    auto comps = components_;
    for (auto& c : comps) old->DeactivateComponent(*c);
  }
  for (auto& c : components_) old->UnregisterComponent(*c);
}

Node* Node::AddChild(std::shared_ptr<Node> child) {
  assert(child && child.get() != this && !child->IsAncestorOf(this));
  Node* raw = child.get();
  if (raw->parent_) raw->Detach();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->RefreshActive(scene_);
  return raw;
}

void Node::Detach() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
  if (it != sib.end()) sib.erase(it);
  parent_ = nullptr;
}

void Node::SetParent(Node* newParent, bool keepWorldPose) {
  if (!newParent && scene_) newParent = &scene_->root();
  if (newParent == parent_ || newParent == this || !newParent || IsAncestorOf(newParent)) return;
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  auto self = shared_from_this();
  Detach();
  parent_ = newParent;
  newParent->children_.push_back(self);
  if (keepWorldPose) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = newParent->lossyScale();
    auto safe = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
  }
  RefreshActive(newParent->scene_);
}

size_t Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  return 0;
}

void Node::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  size_t cur = SiblingIndex();
  auto self = sib[cur];
  sib.erase(sib.begin() + static_cast<long>(cur));
  index = std::min(index, sib.size());
  sib.insert(sib.begin() + static_cast<long>(index), self);
}

Node* Node::FindChild(std::string_view childName) const {
  for (auto& c : children_)
    if (c->name_ == childName && !c->destroyed_) return c.get();
  return nullptr;
}

Node* Node::FindPath(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) cur = cur->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view nodeName, bool includeInactive) const {
  for (auto& c : children_) {
    if (c->destroyed_ || (!includeInactive && !c->activeSelf_)) continue;
    if (c->name_ == nodeName) return c.get();
    if (Node* f = c->FindDeep(nodeName, includeInactive)) return f;
  }
  return nullptr;
}

bool Node::IsAncestorOf(const Node* other) const {
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

std::string Node::PathFromRoot() const {
  if (!parent_) return name_;
  if (!parent_->parent_) return name_;  // children of the root start the path
  return parent_->PathFromRoot() + "/" + name_;
}

void Node::ForEachDescendant(const std::function<void(Node&)>& fn) {
  auto kids = children_;
  for (auto& c : kids) {
    fn(*c);
    c->ForEachDescendant(fn);
  }
}

Mat4 Node::LocalToWorld() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

// Walks up the chain applying each scale, rotation and offset: the same as the matrix product,
// without building matrices (units ask for positions many times a frame).
Vec3 Node::TransformPoint(Vec3 local) const {
  Vec3 scaled = unitScale_ ? local : localScale_.Scaled(local);
  Vec3 p = localPosition_ + (identityRotation_ ? scaled : localRotation_ * scaled);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Node::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

bool Node::OnlyMoves() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->identityRotation_ || !n->unitScale_) return false;
  return true;
}

// For a chain of nodes that only move, LocalToWorld() is the identity with a translation. These
// are the sums the matrix product forms for that column, term by term and in its order, so the
// result has the same bits without the matrices (zero terms included: they decide signed zeros).
Vec3 Node::MovedToWorld() const {
  const Vec3 t = localPosition_;
  if (!parent_) return t;
  const Vec3 up = parent_->MovedToWorld();
  return {0.0f + 1.0f * t.x + 0.0f * t.y + 0.0f * t.z + up.x * 1.0f,
          0.0f + 0.0f * t.x + 1.0f * t.y + 0.0f * t.z + up.y * 1.0f,
          0.0f + 0.0f * t.x + 0.0f * t.y + 1.0f * t.z + up.z * 1.0f};
}

void Node::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  if (!parent_->OnlyMoves()) {
    localPosition_ = parent_->WorldToLocal().MultiplyPoint(world);
    return;
  }
  // Containers, bullets' and effects' parents mostly only move. What inverting their matrix and
  // multiplying the point would compute: the inverse subtracts each non-zero offset from a zero
  // (and leaves a zero offset at +0), then the point passes through the identity's terms.
  const Vec3 t = parent_->MovedToWorld();
  auto away = [](float v) { return v == 0 ? 0.0f : 0.0f - v * 1.0f; };
  const Vec3 back{away(t.x), away(t.y), away(t.z)};
  localPosition_ = {1.0f * world.x + 0.0f * world.y + 0.0f * world.z + back.x,
                    0.0f * world.x + 1.0f * world.y + 0.0f * world.z + back.y,
                    0.0f * world.x + 0.0f * world.y + 1.0f * world.z + back.z};
}

Quat Node::rotation() const {
  if (!parent_) return localRotation_;
  Quat above = parent_->rotation();
  return above == Quat{} ? localRotation_ : (above * localRotation_).Normalized();
}

void Node::SetRotation(Quat world) {
  SetRotationValue(parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world.Normalized());
}

Vec3 Node::lossyScale() const { return parent_ ? parent_->lossyScale().Scaled(localScale_) : localScale_; }

void Node::LookAt(Vec3 worldTarget, Vec3 upDir) {
  Vec3 d = worldTarget - position();
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, upDir));
}

void Node::AttachComponent(std::shared_ptr<Component> c) {
  Component& ref = *c;
  ref.node_ = this;
  components_.push_back(std::move(c));
  if (scene_) {
    scene_->RegisterComponent(ref);
    if (activeInScene_) {
      scene_->ActivateComponent(ref);
      if (activeInScene_) ReadyComponents();
    }
  }
}

}  // namespace engine
