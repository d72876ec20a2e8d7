#include "engine/tween/Ease.h"

#include <array>
#include <utility>

namespace engine {

float EaseValue(Ease ease, float t) {
  // The ends are returned as constants: the curves' formulas round to values near 0 or 1 there,
  // and a tween must land exactly on its target.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
  }
  return t;
}

bool EaseFromName(std::string_view name, Ease& out) {
  static constexpr std::array<std::pair<std::string_view, Ease>, 7> kNames{{
      {"Linear", Ease::Linear},
      {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},
      {"OutBack", Ease::OutBack},
      {"InBack", Ease::InBack},
      {"OutCubic", Ease::OutCubic},
  }};
  for (auto& [n, e] : kNames) {
    if (n == name) {
      out = e;
      return true;
    }
  }
  return false;
}

}  // namespace engine
