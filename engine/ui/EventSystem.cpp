#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

bool IsRaycastGraphic(const Node& n) {
  if (auto* i = n.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
  if (auto* r = n.GetComponent<RawImage>(); r && r->enabled() && r->raycastTarget) return true;
  if (auto* t = n.GetComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
  return false;
}

// Exact test against the rect as transformed (turned or squashed widgets included); a rect
// flattened to a line or a point catches nothing.
bool RectContains(const UIDrawItem& item, Vec2 p) {
  const Rect& lr = item.local;
  Mat4 m = item.node->LocalToWorld();
  Vec3 o = m.MultiplyPoint({lr.x, lr.y, 0});
  Vec3 ex = m.MultiplyPoint({lr.x + lr.width, lr.y, 0}) - o;
  Vec3 ey = m.MultiplyPoint({lr.x, lr.y + lr.height, 0}) - o;
  float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-6f) return false;
  float px = p.x - o.x, py = p.y - o.y;
  float a = (px * ey.y - py * ey.x) / det;
  float b = (ex.x * py - ex.y * px) / det;
  return a >= 0 && a <= 1 && b >= 0 && b <= 1;
}

bool InsideClip(const std::optional<Rect>& clip, Vec2 p) {
  return !clip || (clip->width > 0 && clip->height > 0 && clip->Contains(p));
}

bool GroupsInteractable(const Node& n) {
  for (const Node* p = &n; p; p = p->parent())
    if (auto* g = p->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

bool Usable(const Component* c) { return c && c->IsActiveAndEnabled(); }

// The node that answers a click: the nearest with a Button or a PointerHandler taking clicks.
Node* ClickReceiver(Node* from) {
  for (Node* n = from; n; n = n->parent()) {
    if (Usable(n->GetComponent<Button>())) return n;
    if (auto* h = n->GetComponent<PointerHandler>(); Usable(h) && h->onClick) return n;
  }
  return nullptr;
}

PointerHandler* NearestHandler(Node* from, PointerHandler::Callback PointerHandler::*member) {
  for (Node* n = from; n; n = n->parent())
    if (auto* h = n->GetComponent<PointerHandler>(); Usable(h) && h->*member) return h;
  return nullptr;
}

bool ScrollsAlong(const ScrollView& sv, Vec2 move) {
  return std::fabs(move.x) >= std::fabs(move.y) ? sv.horizontal : sv.vertical;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene), input_(scene.System<Input>()) {}

void EventSystem::OnPhase(FramePhase phase, float) {
  if (phase != FramePhase::Input) return;
  input_.EnsureSnapshot();
  targetsDirty_ = true;
  // Every frame lays the UI out. Testing the pointer against it is only done here when the
  // pointer goes down, comes up, drags or scrolls this frame; otherwise the frame's first
  // IsPointerOverUI() tests it (and a battle, where nobody asks, never does).
  const bool pointerActs = !input_.primaryTransitions().empty() || (press_ && input_.GetMouseButton(0)) ||
                           input_.mouseScrollDelta().x != 0 || input_.mouseScrollDelta().y != 0;
  if (pointerActs) {
    overUI_ = HitTest(input_.mousePosition()) != nullptr;
    overFrame_ = scene_.frameCount();
  } else {
    LayoutUI(scene_);
  }

  for (const PointerTransition& t : input_.primaryTransitions()) {
    if (t.down)
      PointerDown(t.position);
    else
      PointerUp(t.position, t.canceled);
  }
  if (press_ && input_.GetMouseButton(0)) PointerHeld(input_.mousePosition());
  Vec2 wheel = input_.mouseScrollDelta();
  if (wheel.x != 0 || wheel.y != 0) Wheel(input_.mousePosition(), wheel);

  // The list holds raw pointers: never keep it past this phase.
  targets_.clear();
  targetsDirty_ = true;
}

void EventSystem::RefreshTargets() {
  targets_.clear();
  auto items = CollectUIDrawList(scene_);
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->blocksRaycasts && IsRaycastGraphic(*it->node)) targets_.push_back(*it);
  targetsDirty_ = false;
}

Node* EventSystem::HitTest(Vec2 p) {
  if (targetsDirty_) RefreshTargets();
  for (const UIDrawItem& t : targets_)
    if (InsideClip(t.clip, p) && RectContains(t, p)) return t.node;
  return nullptr;
}

bool EventSystem::IsPointerOverUI() {
  if (overFrame_ != scene_.frameCount()) {
    overUI_ = IsPointerOverUI(input_.mousePosition());
    overFrame_ = scene_.frameCount();
  }
  return overUI_;
}

bool EventSystem::IsPointerOverUI(Vec2 screenPos) { return RaycastTopmost(screenPos) != nullptr; }

Node* EventSystem::RaycastTopmost(Vec2 screenPos) {
  targetsDirty_ = true;
  Node* hit = HitTest(screenPos);
  targets_.clear();
  targetsDirty_ = true;
  return hit;
}

PointerEventData EventSystem::EventAt(Vec2 pos, Vec2 delta) const {
  PointerEventData e;
  e.position = pos;
  e.delta = delta;
  if (press_) {
    e.pressPosition = press_->pressPosition;
    e.target = press_->target;
  }
  return e;
}

void EventSystem::PointerDown(Vec2 pos) {
  if (press_) PointerUp(pos, true);  // a lost release: end the old press without a click
  Node* hit = HitTest(pos);
  if (!hit) return;
  Press p;
  p.target = hit->handle();
  p.pressPosition = p.lastPosition = pos;
  if (Node* r = ClickReceiver(hit)) p.clickReceiver = r->handle();
  if (auto* h = NearestHandler(hit, &PointerHandler::onUp)) p.upHandler = h->handle<PointerHandler>();
  press_ = p;
  if (auto* h = NearestHandler(hit, &PointerHandler::onDown)) {
    targetsDirty_ = true;
    h->onDown(EventAt(pos, {}));
  }
}

void EventSystem::SendUp(Vec2 pos) {
  if (press_->upSent) return;
  press_->upSent = true;
  if (auto* h = press_->upHandler.get(); Usable(h) && h->onUp) {
    targetsDirty_ = true;
    h->onUp(EventAt(pos, {}));
  }
}

void EventSystem::PointerUp(Vec2 pos, bool canceled) {
  if (!press_) return;
  if (press_->dragging) {
    if (auto* h = press_->dragHandler.get(); Usable(h) && h->onEndDrag) {
      targetsDirty_ = true;
      h->onEndDrag(EventAt(pos, {}));
    }
  }
  SendUp(pos);
  Node* receiver = press_->clickReceiver.get();
  if (press_->eligibleForClick && !canceled && receiver && receiver->ActiveInScene()) {
    Node* over = HitTest(pos);
    if (over && ClickReceiver(over) == receiver) Click(*receiver, EventAt(pos, {}));
  }
  press_.reset();
}

void EventSystem::Click(Node& receiver, const PointerEventData& e) {
  targetsDirty_ = true;
  Handle<Node> keep = receiver.handle();
  if (auto* b = receiver.GetComponent<Button>(); Usable(b) && b->interactable && GroupsInteractable(receiver))
    b->Press();
  if (!keep) return;
  if (auto* h = receiver.GetComponent<PointerHandler>(); Usable(h) && h->onClick) h->onClick(e);
}

void EventSystem::PointerHeld(Vec2 pos) {
  if (!press_->dragging) {
    Vec2 moved = pos - press_->pressPosition;
    if (moved.Length() < dragThreshold) return;
    BeginDrag(pos);
    return;
  }
  Vec2 delta = pos - press_->lastPosition;
  press_->lastPosition = pos;
  if (delta.x == 0 && delta.y == 0) return;
  if (auto* sv = press_->dragScroll.get(); Usable(sv)) {
    sv->ScrollByPixels(delta);
  } else if (auto* h = press_->dragHandler.get(); Usable(h) && h->onDrag) {
    targetsDirty_ = true;
    h->onDrag(EventAt(pos, delta));
  }
}

void EventSystem::BeginDrag(Vec2 pos) {
  Node* target = press_->target.get();
  if (!target) return;
  Vec2 moved = pos - press_->pressPosition;
  // The nearest drag taker wins; among scroll views, one that scrolls the way the finger moves
  // (a sideways row inside a vertical list leaves vertical drags to the list).
  Node* receiver = nullptr;
  ScrollView* fallback = nullptr;
  for (Node* n = target; n && !receiver; n = n->parent()) {
    if (auto* h = n->GetComponent<PointerHandler>(); Usable(h) && (h->onDrag || h->onBeginDrag)) {
      press_->dragHandler = h->handle<PointerHandler>();
      receiver = n;
    } else if (auto* sv = n->GetComponent<ScrollView>(); Usable(sv) && sv->content) {
      if (ScrollsAlong(*sv, moved)) {
        press_->dragScroll = sv->handle<ScrollView>();
        receiver = n;
      } else if (!fallback) {
        fallback = sv;
      }
    }
  }
  if (!receiver && fallback) {
    press_->dragScroll = fallback->handle<ScrollView>();
    receiver = fallback->node();
  }
  if (!receiver) return;  // nothing drags: the press stays a press
  press_->dragging = true;
  press_->lastPosition = pos;
  // Scrolling always ends the press; a handler that drags may also take the click itself.
  if (press_->dragScroll || receiver != press_->clickReceiver.get()) {
    press_->eligibleForClick = false;
    SendUp(pos);
  }
  if (auto* sv = press_->dragScroll.get()) {
    sv->ScrollByPixels(moved);  // the content follows the finger from where it went down
    return;
  }
  targetsDirty_ = true;
  if (auto* h = press_->dragHandler.get(); Usable(h) && h->onBeginDrag) h->onBeginDrag(EventAt(pos, {}));
  if (auto* h = press_->dragHandler.get(); Usable(h) && h->onDrag) h->onDrag(EventAt(pos, moved));
}

void EventSystem::Wheel(Vec2 pos, Vec2 wheel) {
  Node* over = HitTest(pos);
  ScrollView* chosen = nullptr;
  ScrollView* fallback = nullptr;
  for (Node* n = over; n && !chosen; n = n->parent()) {
    auto* sv = n->GetComponent<ScrollView>();
    if (!Usable(sv) || !sv->content) continue;
    if (ScrollsAlong(*sv, wheel))
      chosen = sv;
    else if (!fallback)
      fallback = sv;
  }
  if (!chosen) chosen = fallback;
  if (!chosen) return;
  // Wheel away from the player shows what is above (or, in a sideways view, to the left).
  Vec2 units{-wheel.x, -wheel.y};
  if (!chosen->vertical && chosen->horizontal && wheel.x == 0) units = {wheel.y, 0};
  chosen->ScrollBy(units * chosen->scrollSensitivity);
}

}  // namespace engine
