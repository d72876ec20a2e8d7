/*
 * Keeps component factories in a map by type name, with one shared instance that fills itself on
 * first use.
 */
#include "engine/resources/ComponentRegistry.h"

#include "engine/EngineSetup.h"
#include "engine/resources/EngineComponents.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
  // Registration gets the local r; calling Global() from inside it would re-enter this
  // initialisation.
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterAllEngineComponents(r);
    return r;
  }();
  return registry;
}

void ComponentRegistry::Register(std::string type, Factory factory) {
  factories_[std::move(type)] = std::move(factory);
}

bool ComponentRegistry::Unregister(std::string_view type) {
  auto it = factories_.find(type);
  if (it == factories_.end()) return false;
  factories_.erase(it);
  return true;
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view type) const {
  auto it = factories_.find(type);
  // The pointer survives changes to other names, but not the removal of this one.
  return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Types() const {
  std::vector<std::string> out;
  for (auto& [name, f] : factories_) out.push_back(name);
  return out;
}

}  // namespace engine
