#pragma once
// The program without a window: runs a scenario script, a number of frames, or the demo.
#include <iosfwd>

#include "app/AppOptions.h"

namespace mbapp {

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mbapp
