#include "app/window/WindowMain.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/window/GameWindow.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/render/FontLibrary.h"
#include "game/Game.h"

namespace mbapp {

namespace {
constexpr const char* kSoundTable = "Sound/sounds";  // the recipes of the game's sounds
}  // namespace

int StartBesideWindow(GameSession& session, GameWindow& window, std::ostream& err) {
  // The game never calls on SDL or the renderer, the window's opening never on the game, and
  // the session is not touched here until it has started.
  std::ostringstream startError;
  std::future<int> started = std::async(std::launch::async, [&] {
    const int code = session.StartOrReport(startError);
    if (code == 0) session.SettleIntoFirstScreen();
    return code;
  });
  std::string error;
  const bool opened = window.Open(&error);
  if (int code = started.get()) {
    err << startError.str();
    return code;
  }
  if (!opened) {
    err << "mergebattle: " << error << " (without a display, try --demo or --headless)\n";
    return 1;
  }
  return 0;
}

int RunWindowed(const AppOptions& options, std::ostream& out, std::ostream& err) {
  engine::FontLibrary::StartSearch();  // while the session starts and the window opens
  GameSession session(options);
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  GameWindow window(wo);
  if (int code = StartBesideWindow(session, window, err)) return code;
  // The sound device can take a tenth of a second to open (longer when there is none to find):
  // it opens beside the first frames, and the game's sound, music included, joins once it is.
  std::future<std::unique_ptr<engine::MixerAudioBackend>> mixer =
      std::async(std::launch::async, [book = engine::SoundBook::Load(kSoundTable)] {
        auto backend = engine::MixerAudioBackend::Create(book);
        SDL_TLSCleanup();  // SDL keeps data (its last error) for a thread it did not start itself
        return backend;
      });
  auto installMixer = [&](bool wait) {
    if (mixer.valid() && (wait || mixer.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
      engine::Audio::SetBackend(mixer.get());
  };
  out << "mergebattle: F1 or ` opens the console and the scene inspector\n";
  const bool probe = std::getenv("MB_STARTUP_PROBE") != nullptr;
  bool mainDrawn = false;
  int rc = window.Run(session.scene(), [&](float dt) {
    if (probe && mainDrawn) {
      out << kStartupProbeLine << std::endl;
      window.RequestClose();
    }
    installMixer(false);
    session.StepFrame(dt);
    if (probe) mainDrawn = mainDrawn || (Game::instance && Game::instance->IsState(Game::GAME_STATE_MAIN));
  });
  installMixer(true);
  engine::Audio::SetBackend(nullptr);  // the mixer closes before the window and the session go
  window.Close();
  session.Stop();
  return rc;
}

}  // namespace mbapp
