#pragma once
// `mergebattle --autoplay`: the bot plays a career, headless on the manual clock (fast) or in
// the window for a person to watch, and prints a line per battle and a summary.
#include <iosfwd>

#include "app/AppOptions.h"

namespace mbapp {

// 0 when the career reached the target level, 1 when it got stuck, 2 for bad options.
int RunAutoplay(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mbapp
