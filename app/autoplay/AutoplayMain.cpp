/*
 * Plays a whole career and reports it. The options, profile and optional CSV record are settled
 * first, then the session and the bot are started. In each step the bot queues or plays its input
 * before the session is stepped, so the frame sees that input. Battles come back through a
 * callback that adds to the tallies, prints a line and writes the record, and the closing summary
 * is built from the same tallies.
 */
#include "app/autoplay/AutoplayMain.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/ScratchProfile.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/BattleLog.h"
#include "app/window/GameWindow.h"
#include "profile/UserDBManager.h"

namespace mbapp {

namespace {

// While the bot only waits for income, headless frames are longer: the cells pay on a
// countdown of a second or more, so a tenth of a second loses little of it.
constexpr float kIdleFrame = 0.1f;
// The window fast-forwards the same waiting, so a person watches the play, not the waiting.
constexpr int kWindowIdleFrames = 10;
std::string Minutes(double seconds) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << seconds / 60.0 << " min";
  return s.str();
}

// The line the bot prints for each battle.
std::string ProgressLine(const BattleRecord& r) {
  std::ostringstream s;
  s << "level " << r.level << " try " << r.attempt << ": " << (r.won ? "won " : "lost") << " in " << std::fixed
    << std::setprecision(1) << r.battleSeconds << " s, gold " << r.gold;
  if (r.idleSeconds > 0) s << ", waited " << Minutes(r.idleSeconds);
  s << ", board " << r.board;
  return s.str();
}

}  // namespace

int RunAutoplay(const AppOptions& options, std::ostream& out, std::ostream& err) {
  if (options.levels < 2) {
    err << "mergebattle: --levels must be 2 or more (the career starts at level 1)\n";
    return 2;
  }
  AppOptions run = options;
  // A career plays on a profile of its own unless one is named.
  ScratchProfile scratch;
  if (run.profile.empty()) run.profile = scratch.Make("autoplay");
  // Set before the session is built, so the game starts on the fixed morning. A window run keeps
  // the clock it has.
  if (run.headless) StartCareerClock();

  std::ofstream record;
  if (!run.record.empty()) {
    // Opened before the game starts, so a path that cannot be written ends the run before any
    // play. A file already there is emptied.
    record.open(run.record, std::ios::binary | std::ios::trunc);
    if (!record) {
      err << "mergebattle: cannot write the record file \"" << run.record << "\"\n";
      return 2;
    }
    record << BattleLog::Header() << "\n";
  }

  GameSession session(run);
  if (int code = session.StartOrReport(err)) return code;
  int wins = 0;
  double battleSeconds = 0;
  AutoplayBot::Options bo;
  bo.targetLevel = run.levels;
  // The callback holds references to the tallies, `out` and `record`, so they must outlive the
  // bot. The flush after each line puts finished battles in the file even if the run is cut short.
  AutoplayBot bot(bo, [&](const BattleRecord& r) {
    wins += r.won ? 1 : 0;
    battleSeconds += r.battleSeconds;
    out << ProgressLine(r) << "\n" << std::flush;
    if (record) record << BattleLog::Line(r) << "\n" << std::flush;
  });

  auto wallStart = std::chrono::steady_clock::now();
  double gameSeconds = 0;
  if (run.headless) {
    while (!bot.finished() && session.running()) {
      // `idling` still holds the answer of the previous update, so the frame in which the waiting
      // ends is a long one too. A minute of waiting takes 600 such frames.
      float dt = bot.idling() ? kIdleFrame : run.dt;
      bot.Update(session.scene(), dt);
      session.StepFrame(dt);
      gameSeconds += dt;
    }
  } else {
    std::string error;
    WindowOptions wo;
    wo.width = run.width;
    wo.height = run.height;
    GameWindow window(wo);
    if (!window.Open(&error)) {
      err << "mergebattle: " << error << " (without a display, add --headless)\n";
      return 1;
    }
    window.Run(session.scene(), [&](float dt) {
      // The count is fixed before the batch, so ten steps run even if the waiting ends at the
      // second one; a finished bot does break it off.
      int frames = bot.idling() ? kWindowIdleFrames : 1;
      for (int i = 0; i < frames && !bot.finished(); ++i) {
        bot.Update(session.scene(), dt);
        session.StepFrame(dt);
        gameSeconds += dt;
      }
      if (bot.finished()) window.RequestClose();
    });
    window.Close();
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Both values are read before `Stop` ends the session; without a manager they count as 0.
  int level = UserDBManager::Instance() ? UserDBManager::Instance()->gameLevel : 0;
  int gold = UserDBManager::Instance() ? UserDBManager::Instance()->gold : 0;
  out << "autoplay: " << (bot.reachedTarget() ? "done" : "stopped") << " at level " << level << " ("
      << (bot.stopReason().empty() ? "window closed" : bot.stopReason()) << "); " << bot.battles() << " battles, "
      << wins << " won, " << std::fixed << std::setprecision(1) << battleSeconds / 60.0 << " min fighting, "
      << bot.idleSecondsTotal() / 60.0 << " min waiting, " << gameSeconds / 60.0 << " min of game time in " << wall
      << " s; gold " << gold << "\n";
  session.Stop();
  return bot.reachedTarget() ? 0 : 1;
}

}  // namespace mbapp
