#pragma once
// The program with a window: a game session on the player's profile, sound through the
// mixer (silent without a device; it joins once its device is open), and the window's
// real-time loop until it is closed.
#include <iosfwd>

#include "app/AppOptions.h"

namespace mbapp {

// With $MB_STARTUP_PROBE set, the window program prints this line once the first frame of the
// Main screen is on screen, and closes (the start-up benchmark times a whole process by it).
inline constexpr const char* kStartupProbeLine = "startup: the first Main frame is on screen";

class GameSession;
class GameWindow;

// Returns the program's exit code; a missing display is reported on err (exit code 1).
int RunWindowed(const AppOptions& options, std::ostream& out, std::ostream& err);

// Starts the session (the profile, the scene, the configuration) on a thread of its own while
// the window opens on this one, then lets the game pass its first states, so that the next
// frame drawn is the Main screen. 0 when both are up, else the exit code after saying why on err.
int StartBesideWindow(GameSession& session, GameWindow& window, std::ostream& err);

}  // namespace mbapp
