#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

// What a component is to the walk. Telling types apart by their type_info compares names
// whenever the objects differ, and most components on a widget are none of these four: each
// type_info object met is told apart once and remembered (the program has a few dozen).
enum class Role : uint8_t { None, Rect, Group, Canvas, Scroll };
static_assert(std::is_final_v<UIRect> && std::is_final_v<CanvasGroup> && std::is_final_v<Canvas> &&
                  std::is_final_v<ScrollView>,
              "the walk knows these by their exact type");

Role RoleOf(const Component& c) {
  struct Known {
    const std::type_info* type;
    Role role;
  };
  static std::vector<Known> known;
  const std::type_info& t = typeid(c);
  for (const Known& k : known)
    if (k.type == &t) return k.role;
  const Role role = t == typeid(UIRect)        ? Role::Rect
                    : t == typeid(CanvasGroup) ? Role::Group
                    : t == typeid(Canvas)      ? Role::Canvas
                    : t == typeid(ScrollView)  ? Role::Scroll
                                               : Role::None;
  known.push_back({&t, role});
  return role;
}

struct Group {
  int order;
  size_t sequence;
  std::vector<UIDrawItem> items;
};

struct Walker {
  bool collect = true;  // false: lay out only
  std::vector<Group> groups;
  size_t sequence = 0;
  Rect screen;  // what a rect without a UI parent lays out in

  // Each node's layout comes from its parent's rect, passed down the walk, so no rect climbs
  // its ancestors again to find its own size (that was most of the UI's cost on a full board).
  void Walk(Node& n, size_t groupIndex, std::optional<Rect> clip, float alpha, bool blocks, bool interactable,
            const Rect* parentLocal, bool rootCanvas, Vec2 scale) {
    if (!n.ActiveInScene()) return;
    if (!rootCanvas) scale = {scale.x * std::fabs(n.localScale().x), scale.y * std::fabs(n.localScale().y)};
    UIRect* rect = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    ScrollView* scroll = nullptr;
    // The first of each on the node, as GetComponent would find it (the four are final types).
    for (const auto& comp : n.components()) {
      Component* c = comp.get();
      if (c->IsDestroyed()) continue;
      switch (RoleOf(*c)) {
        case Role::Rect:
          if (!rect) rect = static_cast<UIRect*>(c);
          break;
        case Role::Group:
          if (!group) group = static_cast<CanvasGroup*>(c);
          break;
        case Role::Canvas:
          if (!canvas) canvas = static_cast<Canvas*>(c);
          break;
        case Role::Scroll:
          if (!scroll) scroll = static_cast<ScrollView*>(c);
          break;
        case Role::None:
          break;
      }
    }
    Rect local;
    if (rect) {
      if (rootCanvas) {
        local = rect->LocalRect();  // the walk has just fitted the root canvas to the screen
      } else {
        local = rect->RelayoutIn(parentLocal ? *parentLocal : screen);
      }
    }
    if (group && group->enabled()) {
      alpha *= group->alpha;
      blocks = blocks && group->blocksRaycasts;
      interactable = interactable && group->interactable;
    }
    if (canvas && canvas->enabled() && !rootCanvas && canvas->overrideSorting) {
      groups.push_back({canvas->sortingOrder, sequence++, {}});
      groupIndex = groups.size() - 1;
    }
    if (rect && collect)
      groups[groupIndex].items.push_back(
          {&n, rect, local, clip, alpha, blocks, groups[groupIndex].order, interactable, scale});
    if (scroll && scroll->enabled()) {
      Node* vp = scroll->viewport ? scroll->viewport.get() : &n;
      if (auto* vr = vp->GetComponent<UIRect>()) {
        // A viewport below the scroll view has not been laid out yet this pass.
        if (vp != &n && n.IsAncestorOf(vp)) RelayoutDownTo(n, *vp);
        Rect r = vr->ScreenRect();
        clip = clip ? clip->Intersect(r) : r;
      }
    }
    const Rect* mine = rect ? &local : nullptr;
    // By index: nothing here adds or removes children, and copying the list costs a reference
    // count per child.
    const auto& kids = n.children();
    for (size_t i = 0; i < kids.size(); ++i)
      Walk(*kids[i], groupIndex, clip, alpha, blocks, interactable, mine, false, scale);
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

void WalkCanvases(Scene& scene, Walker& w) {
  std::vector<Canvas*> roots;
  FindRootCanvases(scene, roots);
  Vec2 screen = scene.screenSize();
  w.screen = {0, 0, screen.x, screen.y};
  for (Canvas* c : roots) {
    c->FitToScreen();
    w.groups.push_back({c->sortingOrder, w.sequence++, {}});
    w.Walk(*c->node(), w.groups.size() - 1, std::nullopt, 1.0f, true, true, nullptr, true, {1, 1});
  }
}

}  // namespace

void LayoutUI(Scene& scene) {
  Walker w;
  w.collect = false;
  WalkCanvases(scene, w);
}

std::vector<UIDrawItem> CollectUIDrawList(Scene& scene) {
  Walker w;
  WalkCanvases(scene, w);
  std::stable_sort(w.groups.begin(), w.groups.end(), [](const Group& a, const Group& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  std::vector<UIDrawItem> out;
  for (auto& g : w.groups) out.insert(out.end(), g.items.begin(), g.items.end());
  return out;
}

}  // namespace engine
