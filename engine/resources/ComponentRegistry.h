#pragma once
// Maps a component type name in template files ("Image", "MeshRenderer") to a factory that adds
// the component to a node and applies its settings. Open: each engine module and the game add
// their own types through a registration function (RegisterEngineComponents and the like), called
// once at start-up. Global() is the registry the resource loader uses.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/TemplateFields.h"
#include "engine/scene/Node.h"

namespace engine {

class ComponentRegistry {
 public:
  // Adds the component to the node and reads its settings; returns it (nullptr on failure, with
  // the reason recorded through fields.Error). It must not touch anything outside the node: the
  // node is not in a scene yet, and components do their wiring in OnCreate.
  using Factory = std::function<Component*(Node& node, TemplateFields& fields)>;

  // The registry used by Resources; it starts with the engine's own components.
  static ComponentRegistry& Global();

  // Registering a name again replaces its factory.
  void Register(std::string type, Factory factory);
  // Shorthand for a component made with its default constructor, then given its settings.
  template <class T>
  void Add(std::string type, std::function<void(T&, TemplateFields&)> apply = {}) {
    Register(std::move(type), [apply = std::move(apply)](Node& node, TemplateFields& fields) -> Component* {
      T* c = node.AddComponent<T>();
      if (apply) apply(*c, fields);
      return c;
    });
  }
  bool Unregister(std::string_view type);
  bool Has(std::string_view type) const { return Find(type) != nullptr; }
  const Factory* Find(std::string_view type) const;
  std::vector<std::string> Types() const;  // sorted

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
