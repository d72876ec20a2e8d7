/*
 * Runs the game without a window in a fixed order: read and parse the script, start the session,
 * play the script, step the extra frames, then take the screenshot. A failure at one stage returns
 * its code at once and skips the later ones. A bad script is found before the session exists.
 */
#include "app/headless/HeadlessMain.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/ScratchProfile.h"
#include "app/Screenshot.h"
#include "app/headless/ScriptRunner.h"
#include "engine/json/FileText.h"

namespace mbapp {
namespace {

bool ReadScript(const std::string& file, std::string& text, std::ostream& err) {
  std::string why;
  // The name "-" reads the script from standard input, so a file of that name needs a path such as
  // "./-".
  auto read = file == "-" ? engine::ReadStreamText(std::cin, &why) : engine::ReadFileText(file, &why);
  if (!read) {
    err << "cannot read the script \"" << file << "\": " << (file == "-" ? "standard input " : "") << why << "\n";
    return false;
  }
  text = std::move(*read);
  return true;
}

// A short look at the game for machines without a display: two cards bought, then a few
// seconds of idle income on the board.
constexpr const char* kDemoScript = R"(# headless demo
frames 10
tap btnGetNewCard
wait 1
tap RewardUI/btnClose
wait 0.5
tap btnGetNewCard
wait 1
tap RewardUI/btnClose
wait 3
)";

}  // namespace

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err) {
  ParsedScript script;
  if (!options.script.empty() || options.demo) {
    // The demo text is the default and a named script replaces it. With both options the script is
    // played, but the demo's profile and screenshot rules below still apply.
    std::string text = kDemoScript;
    if (!options.script.empty() && !ReadScript(options.script, text, err)) return 2;
    script = ParseScript(text);
    if (script.error) {
      err << "script error: " << script.error->Describe() << "\n";
      return 2;
    }
  }
  AppOptions run = options;
  ScratchProfile demoProfile;  // the demo never plays on the player's own progress
  if (run.demo && run.profile.empty()) run.profile = demoProfile.Make("demo");
  // Declared after the scratch profile, so it is destroyed before it.
  GameSession session(run);
  if (int code = session.StartOrReport(err)) return code;
  std::string error;
  ScriptRunner runner(session, err);
  if (int rc = runner.Run(script); rc != 0) return rc;
  // These frames come on top of those the script has played; a count of 0 adds none.
  for (int64_t i = 0; i < options.frames; ++i) session.StepFrame();
  std::string shot = options.screenshot;
  if (shot.empty() && options.demo) shot = "mergebattle-demo.png";
  if (!shot.empty()) {
    // `running` is tested first, so the scene is not asked for once the session has stopped.
    if (!session.running() || !WriteScreenshot(session.scene(), shot, &error, options.width, options.height)) {
      err << "mergebattle: screenshot failed: " << error << "\n";
      return 1;
    }
    if (options.demo) out << "demo screenshot written to " << shot << "\n";
  }
  return 0;
}

}  // namespace mbapp
