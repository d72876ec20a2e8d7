#pragma once
// A long session in one process for finding leaks: the bot plays on one profile through as
// many battles as asked, and at chosen battle counts the game is brought to rest on the main
// screen and counted.
//
// By default every battle starts from the same place, so that counts taken after 10 and after
// 1,000 battles compare like with like: the first cells hold top cards (nothing to buy, merge
// or sell), and after each win the level is put back, as the debug console's "level" does,
// before the main screen is built again. Each battle is still won, settled, rewarded and torn
// down as in play; the days pass with their sign-in and spins. In the career mode the bot
// plays a new player's career instead, with no limit of tries per level (at the level limit it
// fights the top level again); its counts then grow with the board.
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ScratchProfile.h"
#include "app/soak/ObjectCensus.h"

namespace mbapp {

class AutoplayBot;
class GameSession;

struct SoakSample {
  int battles = 0;
  int level = 0;
  int wins = 0;
  double wallSeconds = 0;  // since Start
  ObjectCensus census;
};

// Rewrites the open profile: `cells` hold top soldier cards in turn, the game stands at `level`
// and the tutorial is done. The game shows it once it is started again.
bool PlaceTopCards(const std::vector<std::string>& cells, int level);

class SoakRun {
 public:
  static constexpr int kReplayLevel = 5;
  static constexpr bool kReplay = false, kCareer = true;
  // Plays on options.profile, or on a scratch profile removed afterwards when it is empty.
  explicit SoakRun(AppOptions options, bool career = kReplay);
  ~SoakRun();
  SoakRun(const SoakRun&) = delete;
  SoakRun& operator=(const SoakRun&) = delete;

  bool Start(std::string* error);
  // Plays until `battles` battles are over in all; false when the bot stopped first.
  bool PlayTo(int battles);
  // Plays on until the main screen is shown alone and the bot's hands are free, lets the game
  // run five seconds with no input, and counts what is left.
  SoakSample Sample();

  int battles() const { return battles_; }
  std::string stopReason() const;
  GameSession& session() { return *session_; }

 private:
  void Step(float dt);
  bool AtRest() const;
  bool StartOn(std::string* error);

  AppOptions options_;
  bool career_;
  ScratchProfile scratch_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<AutoplayBot> bot_;
  int battles_ = 0, wins_ = 0;
  double startedAt_ = 0;
};

}  // namespace mbapp
