#pragma once
// One run of the game on one profile: the scene, the open profile database and what was
// booted into the scene. The headless runner and the window both drive a session; a
// scenario's "restart" stops it cleanly and starts it again on the same profile.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Scene;
class ProfileDatabase;
class SpriteTable;
}  // namespace engine

namespace mbapp {

class GameSession {
 public:
  explicit GameSession(AppOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Opens the profile and boots the game (or the options' scene template). On failure returns
  // false with a message for the player and the exit code the program should end with.
  bool Start(std::string* error, int* exitCode);
  // Start for the program's front ends: 0 when running, else the exit code after printing why.
  int StartOrReport(std::ostream& err);
  // After a start: steps the few frames the game takes to pass its first states (one a frame),
  // so that the next frame drawn is the first screen the player sees.
  void SettleIntoFirstScreen();
  void Stop();
  bool running() const { return scene_ != nullptr; }

  // One frame of game time at the options' dt; a manual wall clock moves along with it.
  void StepFrame();
  void StepFrame(float dt);

  engine::Scene& scene() { return *scene_; }
  engine::ProfileDatabase& database();
  const AppOptions& options() const { return options_; }

 private:
  bool Boot(std::string* error);
  bool AwaitConfiguration(std::string* error);
  // The crash tests' watch on the open profile's writes (--write-log, --kill-after-write).
  void WatchWrites();
  AppOptions options_;
  int64_t writesHeard_ = 0;  // over the whole run, restarts included
  std::unique_ptr<std::ofstream> writeLog_;
  std::unique_ptr<engine::Scene> scene_;
  std::shared_ptr<const engine::SpriteTable> sprites_;
};

}  // namespace mbapp
