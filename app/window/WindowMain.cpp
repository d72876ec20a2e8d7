#include "app/window/WindowMain.h"

#include <ostream>

#include "app/GameSession.h"
#include "app/window/GameWindow.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudioBackend.h"

namespace mbapp {

namespace {
constexpr const char* kSoundTable = "Sound/sounds";  // the recipes of the game's sounds
}  // namespace

int RunWindowed(const AppOptions& options, std::ostream& out, std::ostream& err) {
  GameSession session(options);
  if (int code = session.StartOrReport(err)) return code;
  std::string error;
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  GameWindow window(wo);
  if (!window.Open(&error)) {
    err << "mergebattle: " << error << " (without a display, try --demo or --headless)\n";
    return 1;
  }
  engine::Audio::SetBackend(engine::MixerAudioBackend::Create(engine::SoundBook::Load(kSoundTable)));
  out << "mergebattle: F1 or ` opens the console and the scene inspector\n";
  int rc = window.Run(session.scene(), [&](float dt) { session.StepFrame(dt); });
  engine::Audio::SetBackend(nullptr);  // the mixer closes before the window and the session go
  window.Close();
  session.Stop();
  return rc;
}

}  // namespace mbapp
