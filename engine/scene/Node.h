#pragma once
// A scene node: name, tag, layer, active flag, ordered children, local transform and components.
// Nodes in the scene are owned by their parent (the scene owns the root); everything else holds
// Handle<Node>. World values are derived from the parent chain on demand.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Scene;

class Node : public std::enable_shared_from_this<Node> {
 public:
  // A node outside any scene; attach it with AddChild or SetParent.
  static std::shared_ptr<Node> Create(std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }
  void SetLayerRecursive(int l);

  bool activeSelf() const { return activeSelf_; }
  // Node and every ancestor active, and the node is in a scene.
  bool ActiveInScene() const { return activeInScene_; }
  void SetActive(bool on);

  Scene* scene() const { return scene_; }
  bool IsDestroyed() const { return destroyed_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }
  Handle<Node> handle() { return Handle<Node>(shared_from_this()); }

  // ---- hierarchy
  Node* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Node* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Attaches child as the last child (keeps its local transform).
  Node* AddChild(std::shared_ptr<Node> child);
  // Moves this node under newParent (nullptr: the scene root). Keeps world pose when asked.
  void SetParent(Node* newParent, bool keepWorldPose = true);
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  Node* FindChild(std::string_view childName) const;
  // Slash-separated path of child names below this node ("a/b/c").
  Node* FindPath(std::string_view path) const;
  // Depth first, this node's descendants only; includeInactive=false skips inactive subtrees.
  Node* FindDeep(std::string_view nodeName, bool includeInactive = true) const;
  bool IsAncestorOf(const Node* other) const;
  std::string PathFromRoot() const;
  void ForEachDescendant(const std::function<void(Node&)>& fn);

  // ---- transform
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { SetRotationValue(q.Normalized()); }
  Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
  void SetLocalEulerAngles(Vec3 e) { SetRotationValue(Quat::Euler(e)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    unitScale_ = s == Vec3{1, 1, 1};
  }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 lossyScale() const;
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

  // ---- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  void AttachComponent(std::shared_ptr<Component> c);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  // This node first, then descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeSelf_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeSelf_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  explicit Node(std::string name) : name_(std::move(name)) {}
  void Detach();
  void RefreshActive(Scene* sceneNow);
  void LeaveScene();
  // Runs OnReady once on this node's created components that have not had it.
  void ReadyComponents();
  // This node and every one above it stand unturned and unscaled.
  bool OnlyMoves() const;
  // LocalToWorld()'s translation for such a node, with the bits the matrices would give.
  Vec3 MovedToWorld() const;
  // Containers mostly stand unrotated and unscaled: positions through them skip the maths.
  void SetRotationValue(Quat q) {
    localRotation_ = q;
    identityRotation_ = q == Quat{};
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInScene_ = false;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  bool identityRotation_ = true;
  bool unitScale_ = true;
};

}  // namespace engine
