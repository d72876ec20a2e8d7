/*
 * Keeps a list of weak handles to screens, one per class name, and answers look-ups from it. Add
 * and Remove also clear out handles whose screen is gone, while the readers merely skip them.
 */
#include "ui/ScreenRegistry.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ui/ScreenBase.h"

void ScreenRegistry::Add(ScreenBase& screen) {
  // Dead handles go first: the loop below uses each handle unchecked, and a destroyed screen must
  // not block a new one of its class.
  std::erase_if(screens_, [](const auto& h) { return !h; });
  for (const auto& h : screens_) {
    if (h.get() == &screen) return;
    if (h->TypeName() == screen.TypeName()) {
      engine::Log::Error("ScreenRegistry: a second " + screen.TypeName() + " on " + screen.node()->PathFromRoot() +
                         " is ignored; the first is on " + h->node()->PathFromRoot());
      return;
    }
  }
  screens_.push_back(screen.handle<ScreenBase>());
}

void ScreenRegistry::Remove(ScreenBase& screen) {
  std::erase_if(screens_, [&screen](const auto& h) { return !h || h.get() == &screen; });
}

ScreenBase* ScreenRegistry::Find(std::string_view className) const {
  for (const auto& h : screens_)
    if (ScreenBase* s = h.get(); s && s->TypeName() == className) return s;
  return nullptr;
}

std::vector<ScreenBase*> ScreenRegistry::All() const {
  std::vector<ScreenBase*> out;
  for (const auto& h : screens_)
    if (ScreenBase* s = h.get()) out.push_back(s);
  return out;
}

std::vector<std::string> ScreenRegistry::ShownNames() const {
  std::vector<std::string> names;
  for (ScreenBase* s : All())
    if (s->node()->ActiveInScene()) names.push_back(s->TypeName());
  return names;
}

void ScreenRegistry::HideAll() {
  // All returns a separate list, so a registry change during Hide does not upset this loop.
  for (ScreenBase* s : All()) s->Hide();
}
