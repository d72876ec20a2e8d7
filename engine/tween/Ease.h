#pragma once
// Easing curves for tweens: map a tween's linear progress 0..1 to the eased progress.
// Every curve gives exactly 0 at 0 and exactly 1 at 1; OutBack overshoots past 1 in between.
#include <string_view>

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutCubic };

// t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);
// "Linear", "OutQuad", ... as written above; false when the name is none of them.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
