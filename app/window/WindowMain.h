#pragma once
// The program with a window: a game session on the player's profile, sound through the
// mixer (silent without a device; it joins once its device is open), and the window's
// real-time loop until it is closed.
#include <iosfwd>

#include "app/AppOptions.h"

namespace mbapp {

// Returns the program's exit code; a missing display is reported on err (exit code 1).
int RunWindowed(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mbapp
