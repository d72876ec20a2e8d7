#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

struct Group {
  int order;
  size_t sequence;
  std::vector<UIDrawItem> items;
};

struct Walker {
  std::vector<Group> groups;
  size_t sequence = 0;

  void Walk(Node& n, size_t groupIndex, std::optional<Rect> clip, float alpha, bool blocks, bool interactable) {
    if (!n.ActiveInScene()) return;
    auto* rect = n.GetComponent<UIRect>();
    if (rect) rect->Relayout();
    if (auto* g = n.GetComponent<CanvasGroup>(); g && g->enabled()) {
      alpha *= g->alpha;
      blocks = blocks && g->blocksRaycasts;
      interactable = interactable && g->interactable;
    }
    if (auto* c = n.GetComponent<Canvas>(); c && c->enabled() && !c->IsRoot() && c->overrideSorting) {
      groups.push_back({c->sortingOrder, sequence++, {}});
      groupIndex = groups.size() - 1;
    }
    if (rect)
      groups[groupIndex].items.push_back({&n, rect, clip, alpha, blocks, groups[groupIndex].order, interactable});
    if (auto* sv = n.GetComponent<ScrollView>(); sv && sv->enabled()) {
      Node* vp = sv->viewport ? sv->viewport.get() : &n;
      if (auto* vr = vp->GetComponent<UIRect>()) {
        // A viewport below the scroll view has not been laid out yet this pass.
        if (vp != &n && n.IsAncestorOf(vp)) RelayoutDownTo(n, *vp);
        Rect r = vr->ScreenRect();
        clip = clip ? clip->Intersect(r) : r;
      }
    }
    auto kids = n.children();
    for (auto& ch : kids) Walk(*ch, groupIndex, clip, alpha, blocks, interactable);
  }

  static void RelayoutDownTo(Node& top, Node& below) {
    std::vector<Node*> chain;
    for (Node* p = &below; p && p != &top; p = p->parent()) chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if (auto* r = (*it)->GetComponent<UIRect>()) r->Relayout();
  }
};

// Where a node stands in a depth-first walk of the scene: its sibling indices from the root.
std::vector<size_t> TreePosition(const Node& n) {
  std::vector<size_t> chain;
  for (const Node* p = &n; p->parent(); p = p->parent()) chain.push_back(p->SiblingIndex());
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// The enabled root canvases on active nodes, in the order a depth-first walk meets them.
void FindRootCanvases(Scene& scene, std::vector<Canvas*>& out) {
  auto* registry = scene.FindSystem<CanvasRegistry>();
  if (!registry) return;
  std::vector<std::pair<std::vector<size_t>, Canvas*>> found;
  for (Canvas* c : registry->live())
    if (c->enabled() && c->node()->ActiveInScene() && c->IsRoot()) found.emplace_back(TreePosition(*c->node()), c);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& f : found) out.push_back(f.second);
}

}  // namespace

std::vector<UIDrawItem> CollectUIDrawList(Scene& scene) {
  std::vector<Canvas*> roots;
  FindRootCanvases(scene, roots);
  Walker w;
  for (Canvas* c : roots) {
    c->FitToScreen();
    w.groups.push_back({c->sortingOrder, w.sequence++, {}});
    w.Walk(*c->node(), w.groups.size() - 1, std::nullopt, 1.0f, true, true);
  }
  std::stable_sort(w.groups.begin(), w.groups.end(), [](const Group& a, const Group& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  std::vector<UIDrawItem> out;
  for (auto& g : w.groups) out.insert(out.end(), g.items.begin(), g.items.end());
  return out;
}

}  // namespace engine
