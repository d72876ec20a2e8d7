#pragma once
// The bot's hands: a queue of presses, moves, releases and pauses played one per frame into the
// scene's input, exactly as a finger or a mouse would give them. Owned by the bot; it knows
// nothing of the game, only node names and screen points.
#include <deque>
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace mbapp {

class BotInput {
 public:
  // The screen point of a node by name or path ("SettlementUI/btnGetNor"), when it is shown.
  static std::optional<engine::Vec2> PointOf(engine::Scene& scene, const std::string& name);
  static std::optional<engine::Vec2> PointOf(engine::Scene& scene, engine::Node& node);

  // Queues a tap (press and release one frame apart) and then `settleSeconds` of waiting, so
  // the button's own animation and the screen it opens have run before the bot looks again.
  bool QueueTap(engine::Scene& scene, const std::string& name, float settleSeconds);
  bool QueueTap(engine::Scene& scene, engine::Node& node, float settleSeconds);
  // Queues a press on one node, a move over a few frames and a release on the other.
  bool QueueDrag(engine::Scene& scene, const std::string& from, const std::string& to, float settleSeconds);
  void QueueWait(float seconds);
  // For a node that is active but scrolled out of its list's view: a drag over the list that
  // brings it towards the middle, as a thumb does. False when the node is in view, not in a
  // list, or the list cannot move that way any more.
  bool QueueScrollTo(engine::Scene& scene, const std::string& name);
  bool QueueScrollTo(engine::Scene& scene, engine::Node& node);

  bool busy() const { return !steps_.empty(); }
  // Plays the step due this frame; call once before each frame is stepped.
  void Play(engine::Scene& scene, float dt);
  void Clear() { steps_.clear(); }

 private:
  struct Step {
    enum class Kind { Move, Press, Release, Wait } kind;
    engine::Vec2 at{};
    float seconds = 0;
  };
  void QueueTapAt(engine::Vec2 at, float settleSeconds);
  void QueueDragAt(engine::Vec2 from, engine::Vec2 to, float settleSeconds);
  std::deque<Step> steps_;
};

}  // namespace mbapp
