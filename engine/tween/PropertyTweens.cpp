/*
 * Supplies the Capture and Apply halves of the concrete tweens, while the Tween base decides when
 * they run. Capture stores the start value and returns false when there is nothing to animate,
 * which makes the base kill the tween. Apply writes the blend for an eased progress, which can
 * leave 0..1 with the Back curves. Nodes and components are looked up through handles on each
 * call, so one that has gone is skipped.
 */
#include "engine/tween/PropertyTweens.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

namespace engine {

// ---- Vec3Tween

Vec3Tween::Vec3Tween(Handle<Node> target, Property property, Vec3 to, float duration)
    : Tween(std::move(target), duration), property_(property), to_(to) {}

Vec3 Vec3Tween::Read(const Node& n) const {
  switch (property_) {
    case Property::Position:
      return n.position();
    case Property::LocalPosition:
      return n.localPosition();
    case Property::LocalScale:
      return n.localScale();
  }
  return {};
}

bool Vec3Tween::Capture() {
  Node* n = target();
  if (!n) return false;
  from_ = Read(*n);
  return true;
}

void Vec3Tween::Apply(float e) {
  Node* n = target();
  if (!n) return;
  // Blends from the captured start, not from the node's current value, so rounding does not build
  // up and playing backwards returns to from_.
  Vec3 v = LerpExact(from_, to_, e);
  switch (property_) {
    case Property::Position:
      n->SetPosition(v);
      break;
    case Property::LocalPosition:
      n->SetLocalPosition(v);
      break;
    case Property::LocalScale:
      n->SetLocalScale(v);
      break;
  }
}

// ---- ScaleAxisTween

namespace {
// Returns a reference, so the same helper reads the axis in Capture and writes it in Apply.
float& AxisOf(Vec3& v, Axis a) { return a == Axis::X ? v.x : a == Axis::Y ? v.y : v.z; }
}  // namespace

ScaleAxisTween::ScaleAxisTween(Handle<Node> target, Axis axis, float to, float duration)
    : Tween(std::move(target), duration), axis_(axis), to_(to) {}

bool ScaleAxisTween::Capture() {
  Node* n = target();
  if (!n) return false;
  Vec3 s = n->localScale();
  from_ = AxisOf(s, axis_);
  return true;
}

void ScaleAxisTween::Apply(float e) {
  Node* n = target();
  if (!n) return;
  // Reads the whole scale afresh and replaces one axis, so changes made to the other two meanwhile
  // survive. Tweens on different axes can therefore run together.
  Vec3 s = n->localScale();
  AxisOf(s, axis_) = LerpExact(from_, to_, e);
  n->SetLocalScale(s);
}

// ---- RotationTween

RotationTween::RotationTween(Handle<Node> target, bool local, Vec3 toEuler, float duration)
    : Tween(std::move(target), duration), local_(local), to_(Quat::Euler(toEuler)) {}

bool RotationTween::Capture() {
  Node* n = target();
  if (!n) return false;
  // Must read the same space that Apply writes, or the rotation would jump on the first step under
  // a rotated parent.
  from_ = local_ ? n->localRotation() : n->rotation();
  return true;
}

void RotationTween::Apply(float e) {
  Node* n = target();
  if (!n) return;
  // The ends bypass Slerp, whose rounding could leave the node slightly off its target.
  Quat q = e == 0 ? from_ : e == 1 ? to_ : Slerp(from_, to_, e);
  if (local_)
    n->SetLocalRotation(q);
  else
    n->SetRotation(q);
}

// ---- FadeTween

namespace {
// Points at the alpha inside the component so that callers can read or write it. Null for other
// component kinds and for a null pointer, which dynamic_cast passes through.
float* AlphaOf(Component* c) {
  if (auto* g = dynamic_cast<CanvasGroup*>(c)) return &g->alpha;
  if (auto* i = dynamic_cast<Image*>(c)) return &i->color.a;
  if (auto* r = dynamic_cast<RawImage*>(c)) return &r->color.a;
  if (auto* t = dynamic_cast<Text*>(c)) return &t->color.a;
  return nullptr;
}
}  // namespace

FadeTween::FadeTween(Handle<Node> target, float toAlpha, float duration)
    : Tween(std::move(target), duration), to_(toAlpha) {}

bool FadeTween::Capture() {
  Node* n = target();
  if (!n) return false;
  parts_.clear();
  if (auto* group = n->GetComponent<CanvasGroup>()) {
    // With a group, the node's own widgets are left out and keep their alpha.
    parts_.push_back({group->handle(), group->alpha});
    return true;
  }
  for (auto& c : n->components()) {
    if (c->IsDestroyed() || dynamic_cast<CanvasGroup*>(c.get())) continue;
    if (float* a = AlphaOf(c.get())) parts_.push_back({c->handle(), *a});
  }
  if (parts_.empty()) {
    Log::Error("Fade: node '" + n->name() + "' has no CanvasGroup, Image, RawImage or Text to fade");
    return false;
  }
  return true;
}

void FadeTween::Apply(float e) {
  // Each part blends from its own start: parts at 1 and 0.4 fading to 0 stand at 0.5 and 0.2 when
  // e is 0.5.
  for (auto& p : parts_)
    if (float* a = AlphaOf(p.component.get())) *a = LerpExact(p.from, to_, e);
}

// ---- FloatTween

FloatTween::FloatTween(Handle<Node> owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration)
    : Tween(std::move(owner), duration), getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

bool FloatTween::Capture() {
  // Failing here kills the tween before any value is read or written.
  if (!getter_ || !setter_) return false;
  from_ = getter_();
  return true;
}

void FloatTween::Apply(float e) {
  if (setter_) setter_(LerpExact(from_, to_, e));
}

}  // namespace engine
