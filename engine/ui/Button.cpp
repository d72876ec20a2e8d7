#include "engine/ui/Widgets.h"

#include <algorithm>

namespace engine {

int Button::AddListener(Listener fn) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void Button::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
                   listeners_.end());
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Press() {
  if (!interactable || !IsActiveAndEnabled()) return;
  auto copy = listeners_;  // a listener may rebind the button
  for (auto& [id, fn] : copy) fn();
}

}  // namespace engine
