#include "app/autoplay/BotInput.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScreenPoint.h"

namespace mbapp {

namespace {
constexpr int kDragFrames = 8;  // as a quick finger: the board sees the card travel
}

std::optional<engine::Vec2> BotInput::PointOf(engine::Scene& scene, const std::string& name) {
  engine::Node* node = scene.Find(name);
  if (!node || !engine::IsVisibleOnScreen(scene, *node)) return std::nullopt;
  return engine::ScreenPointOf(scene, *node);
}

bool BotInput::QueueTap(engine::Scene& scene, const std::string& name, float settleSeconds) {
  auto p = PointOf(scene, name);
  if (!p) return false;
  QueueTapAt(*p, settleSeconds);
  return true;
}

bool BotInput::QueueTap(engine::Scene& scene, engine::Node& node, float settleSeconds) {
  auto p = engine::IsVisibleOnScreen(scene, node) ? engine::ScreenPointOf(scene, node) : std::nullopt;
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
  auto a = PointOf(scene, from);
  auto b = PointOf(scene, to);
  if (!a || !b) return false;
  steps_.push_back({Step::Kind::Move, *a});
  steps_.push_back({Step::Kind::Press, *a});
  for (int i = 1; i <= kDragFrames; ++i) {
    float t = static_cast<float>(i) / kDragFrames;
    steps_.push_back({Step::Kind::Move, {a->x + (b->x - a->x) * t, a->y + (b->y - a->y) * t}});
  }
  steps_.push_back({Step::Kind::Release, *b});
  QueueWait(settleSeconds);
  return true;
}

void BotInput::QueueWait(float seconds) {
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
      if (s.seconds > 0) return;
      break;
  }
  steps_.pop_front();
}

}  // namespace mbapp
