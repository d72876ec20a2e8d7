/*
 * Turns node names into screen points and plays taps, drags and scrolls as small steps. The Queue
 * calls work out their points at once and append steps; Play then hands the front step to the
 * scene's input, one per frame. A widget that moves after queuing is therefore pressed where it
 * stood before.
 */
#include "app/autoplay/BotInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Widgets.h"

namespace mbapp {

namespace {
constexpr int kDragFrames = 8;         // as a quick finger: the board sees the card travel
constexpr float kScrollSettle = 0.2f;  // the list redraws under the finger
constexpr float kScrollReach = 0.8f;   // of the list's height: one stroke starts and ends inside it
}  // namespace

std::optional<engine::Vec2> BotInput::PointOf(engine::Scene& scene, const std::string& name) {
  engine::Node* node = scene.Find(name);
  return node ? PointOf(scene, *node) : std::nullopt;
}

std::optional<engine::Vec2> BotInput::PointOf(engine::Scene& scene, engine::Node& node) {
  if (!engine::IsVisibleOnScreen(scene, node)) return std::nullopt;
  return engine::ScreenPointOf(scene, node);
}

bool BotInput::QueueTap(engine::Scene& scene, const std::string& name, float settleSeconds) {
  engine::Node* node = scene.Find(name);
  return node && QueueTap(scene, *node, settleSeconds);
}

bool BotInput::QueueTap(engine::Scene& scene, engine::Node& node, float settleSeconds) {
  auto p = PointOf(scene, node);
  if (!p) return false;
  QueueTapAt(*p, settleSeconds);
  return true;
}

void BotInput::QueueTapAt(engine::Vec2 at, float settleSeconds) {
  steps_.push_back({Step::Kind::Move, at});
  steps_.push_back({Step::Kind::Press, at});
  steps_.push_back({Step::Kind::Release, at});
  QueueWait(settleSeconds);
}

bool BotInput::QueueDrag(engine::Scene& scene, const std::string& from, const std::string& to, float settleSeconds) {
  // Both ends are looked up before anything is queued, so a missing or hidden one leaves no half
  // drag behind.
  auto a = PointOf(scene, from);
  auto b = PointOf(scene, to);
  if (!a || !b) return false;
  QueueDragAt(*a, *b, settleSeconds);
  return true;
}

void BotInput::QueueDragAt(engine::Vec2 a, engine::Vec2 b, float settleSeconds) {
  steps_.push_back({Step::Kind::Move, a});
  steps_.push_back({Step::Kind::Press, a});
  for (int i = 1; i <= kDragFrames; ++i) {
    // `t` runs from 1/8 to 1, so a drag from x 100 to 180 moves to 110, 120 and on to 180. The
    // last move lands on the target before the release.
    float t = static_cast<float>(i) / kDragFrames;
    steps_.push_back({Step::Kind::Move, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}});
  }
  steps_.push_back({Step::Kind::Release, b});
  QueueWait(settleSeconds);
}

bool BotInput::QueueScrollTo(engine::Scene& scene, const std::string& name) {
  engine::Node* node = scene.Find(name);
  return node && QueueScrollTo(scene, *node);
}

bool BotInput::QueueScrollTo(engine::Scene& scene, engine::Node& node) {
  // The search for the list starts at the parent. A node without one, or one already in view,
  // needs no stroke.
  if (!node.ActiveInScene() || engine::IsVisibleOnScreen(scene, node) || !node.parent()) return false;
  auto* list = node.parent()->GetComponentInParent<engine::ScrollView>();
  auto at = engine::ScreenPointOf(scene, node);
  if (!list || !list->vertical || !list->content || !at) return false;
  engine::Rect view = list->ViewportRect(), content = list->ContentBounds();
  float middle = view.y + view.height / 2;
  // Up moves the content up. It goes no further than its ends allow, one stroke at a time.
  float roomUp = std::max(0.0f, view.y - content.y);
  // Room is the part of the content hidden past each edge. With a view from 100 to 500 and content
  // from -300 to 500, there is 400 of room up and none down.
  float roomDown = std::max(0.0f, content.y + content.height - (view.y + view.height));
  float move = std::clamp(middle - at->y, -roomDown, roomUp);
  // In that example a node at -200 is 500 below the middle: the room cuts this to 400 and the
  // reach to 320. The stroke then runs from 140 to 460, inside the view.
  move = std::clamp(move, -kScrollReach * view.height, kScrollReach * view.height);
  // A list at its end gives a move of about zero. Returning false tells the caller that another
  // stroke would not help.
  if (std::fabs(move) < 1) return false;
  float x = view.x + view.width / 2;
  QueueDragAt({x, middle - move / 2}, {x, middle + move / 2}, kScrollSettle);
  return true;
}

void BotInput::QueueWait(float seconds) {
  // A zero wait adds no step, as even an empty one would cost a frame.
  if (seconds > 0) steps_.push_back({Step::Kind::Wait, {}, seconds});
}

void BotInput::Play(engine::Scene& scene, float dt) {
  if (steps_.empty()) return;
  Step& s = steps_.front();
  auto& input = scene.System<engine::Input>();
  switch (s.kind) {
    case Step::Kind::Move:
      input.InjectMouseMove(s.at);
      break;
    case Step::Kind::Press:
      input.InjectMouseButton(0, true, s.at);
      break;
    case Step::Kind::Release:
      input.InjectMouseButton(0, false, s.at);
      break;
    case Step::Kind::Wait:
      s.seconds -= dt;
      // The time left is kept in the queued step itself, which stays at the front until it runs
      // out. A wait of 0.25 s at 0.1 s a frame takes three frames.
      if (s.seconds > 0) return;
      break;
  }
  steps_.pop_front();
}

}  // namespace mbapp
