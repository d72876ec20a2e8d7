/*
 * Turns script commands into what a player or tester would do to the session: injected mouse
 * events, stepped frames, clock moves, console calls, restarts and files written. Run takes the
 * commands in order and stops at the first failure. Helpers put the reason in an error string and
 * return false, and Run adds the line number and command text. Tap and Drag first turn node names
 * into screen points through PointOf, then alternate injected input with StepFrame, because the
 * game reacts as frames pass.
 */
#include "app/headless/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/GameSession.h"
#include "app/Screenshot.h"
#include "app/headless/DumpWriter.h"
#include "engine/console/DebugConsole.h"
#include "engine/input/Input.h"
#include "engine/json/JsonParse.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ProfileDatabase.h"
#include "engine/ui/ScreenPoint.h"

namespace mbapp {
namespace {

constexpr int kDragFrames = 8;  // a drag moves over this many frames between press and release

}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::ostream& messages) : session_(session), messages_(messages) {}

int ScriptRunner::Run(const ParsedScript& script) {
  if (script.error) {
    messages_ << "script error: " << script.error->Describe() << "\n";
    return 2;
  }
  for (const auto& c : script.commands) {
    std::string error;
    if (!Execute(c, error)) {
      messages_ << "script error: line " << c.line << ": " << error << " (" << c.text << ")\n";
      return 2;
    }
  }
  return 0;
}

bool ScriptRunner::Execute(const ScriptCommand& c, std::string& error) {
  using K = ScriptCommand::Kind;
  // Restart is let through because it can bring a stopped session back, and Dump so that a stopped
  // game can still be described.
  if (!session_.running() && c.kind != K::Restart && c.kind != K::Dump) {
    error = "the game is not running";
    return false;
  }
  switch (c.kind) {
    case K::Tap:
      return Tap(c.names[0], error);
    case K::TapIfShown: {
      // For screens that open only sometimes (a new card's reward): a hidden node is no error.
      std::string hidden;
      // The reason is dropped, and a missed tap still costs one frame, while a successful tap
      // takes two.
      if (!Tap(c.names[0], hidden)) session_.StepFrame();
      return true;
    }
    case K::Drag:
      return Drag(c.names[0], c.names[1], error);
    // The count is rounded up, so a wait is not cut short: at a frame time of 0.25, 1 second gives
    // 4 frames and 1.1 seconds gives 5. Taking off 1e-9 keeps a quotient that rounding pushed just
    // above a whole number from adding a frame.
    case K::Wait: {
      // The parser keeps the wait within a day, so the count fits whatever the frame time.
      auto frames = static_cast<int64_t>(std::ceil(c.seconds / session_.options().dt - 1e-9));
      for (int64_t i = 0; i < frames; ++i) session_.StepFrame();
      return true;
    }
    case K::Frames:
      for (int64_t i = 0; i < c.number; ++i) session_.StepFrame();
      return true;
    case K::Clock:
      // No frame is stepped here; a script that wants the game to act on the new time has to
      // follow with a wait or frames.
      engine::Clock::AdvanceMicros(static_cast<int64_t>(std::llround(c.seconds * 1e6)));
      return true;
    case K::Console: {
      auto result = engine::DebugConsole::Instance().Execute(c.names[0] + " " + std::to_string(c.number));
      if (!result.ok) error = result.text;
      return result.ok;
    }
    case K::Restart: {
      session_.Stop();
      int code = 0;
      return session_.Start(&error, &code);
    }
    case K::Pref: {
      auto& prefs = session_.database().prefs();
      bool ok = c.stringValue ? prefs.SetString(c.names[0], *c.stringValue)
                              : prefs.SetInt(c.names[0], static_cast<int>(c.number));
      if (!ok) error = "could not write the preference \"" + c.names[0] + "\"";
      return ok;
    }
    case K::Dump:
      return Dump(c.names[0], error);
    case K::Screenshot:
      return WriteScreenshot(session_.scene(), c.names[0], &error, session_.options().width, session_.options().height);
  }
  return false;
}

// Writes x and y only on success, so callers must return on false before using them.
bool ScriptRunner::PointOf(const std::string& name, float& x, float& y, std::string& error) {
  auto& scene = session_.scene();
  engine::Node* node = scene.Find(name);
  if (!node) {
    error = "unknown node \"" + name + "\" (no active node by that name or path)";
    return false;
  }
  if (!engine::IsVisibleOnScreen(scene, *node)) {
    error = "node \"" + name + "\" is not visible";
    return false;
  }
  auto p = engine::ScreenPointOf(scene, *node);
  if (!p) {
    error = "node \"" + name + "\" has no point on screen";
    return false;
  }
  x = p->x;
  y = p->y;
  return true;
}

// Press and release each get a frame of their own, so the game sees the button held for a frame.
// True means the input was sent, not that the node reacted to it.
bool ScriptRunner::Tap(const std::string& name, std::string& error) {
  float x, y;
  if (!PointOf(name, x, y, error)) return false;
  auto& input = session_.scene().System<engine::Input>();
  input.InjectMouseMove({x, y});
  input.InjectMouseButton(0, true, {x, y});
  session_.StepFrame();
  input.InjectMouseButton(0, false, {x, y});
  session_.StepFrame();
  return true;
}

bool ScriptRunner::Drag(const std::string& from, const std::string& to, std::string& error) {
  float x0, y0, x1, y1;
  if (!PointOf(from, x0, y0, error)) return false;
  // Both ends are resolved before the press, so an unknown target fails without leaving the button
  // down. The target's point is fixed from here on, even if the node moves during the drag.
  if (!PointOf(to, x1, y1, error)) return false;
  auto& input = session_.scene().System<engine::Input>();
  input.InjectMouseMove({x0, y0});
  input.InjectMouseButton(0, true, {x0, y0});
  session_.StepFrame();
  for (int i = 1; i <= kDragFrames; ++i) {
    // From x 100 to 180 the pointer visits 110, 120 and so on; at the last step t is exactly 1, so
    // it stands on the target before the release.
    float t = static_cast<float>(i) / kDragFrames;
    input.InjectMouseMove({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
    session_.StepFrame();
  }
  input.InjectMouseButton(0, false, {x1, y1});
  session_.StepFrame();
  return true;
}

bool ScriptRunner::Dump(const std::string& file, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write \"" + file + "\"";
    return false;
  }
  out << engine::DumpJson(BuildDump(session_), 2) << "\n";
  if (!out) {
    error = "cannot write \"" + file + "\"";
    return false;
  }
  return true;
}

}  // namespace mbapp
