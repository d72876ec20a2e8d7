/*
 * Turns an "Animator" template into filled fields on the component. The reader takes the plain
 * settings, then walks the optional state list, building each state with its events in a local
 * before appending it. A reported error ends the reading, so states before the bad one stay
 * appended and later ones are not read.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
  // "states": [{"name": "attack", "length": 0.8, "loop": false, "speed": 1,
  //             "events": [{"time": 0.4, "function": "DoAttack", "argument": ""}]}]
  registry.Add<Animator>("Animator", [](Animator& a, TemplateFields& f) {
    f.Read("entryState", a.entryState);
    f.Read("speed", a.speed);
    const nlohmann::json* states = f.Raw("states");
    if (!states) return;
    if (!states->is_array()) return f.Error("states", "expected a list of states");
    for (size_t i = 0; i < states->size(); ++i) {
      const auto& s = (*states)[i];
      std::string where = "states[" + std::to_string(i) + "]";
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
        return f.Error(where, "expected an object with a \"name\"");
      AnimationState st;
      st.name = s["name"].get<std::string>();
      if (s.contains("length")) {
        if (!s["length"].is_number() || s["length"].get<float>() < 0)
          return f.Error(where + ".length", "expected seconds >= 0");
        st.length = s["length"].get<float>();
      }
      // A loop value that is present but not a boolean counts as false.
      if (s.contains("loop")) st.loop = s["loop"].is_boolean() && s["loop"].get<bool>();
      // A speed of the wrong type is ignored and leaves the default of 1, whereas a bad length is
      // an error.
      if (s.contains("speed") && s["speed"].is_number()) st.speed = s["speed"].get<float>();
      if (s.contains("events")) {
        if (!s["events"].is_array()) return f.Error(where + ".events", "expected a list");
        for (const auto& e : s["events"]) {
          if (!e.is_object() || !e.contains("function") || !e["function"].is_string())
            return f.Error(where + ".events", "each event needs a \"function\"");
          AnimationEventSpec ev;
          ev.function = e["function"].get<std::string>();
          if (e.contains("time") && e["time"].is_number()) ev.time = e["time"].get<float>();
          // Applied after time, so atEnd wins when both are given: length 0.8, time 0.4 and atEnd
          // true give 0.8. This needs the length read before the events; a state without one uses
          // the default, 1.
          if (e.contains("atEnd") && e["atEnd"].is_boolean() && e["atEnd"].get<bool>()) ev.time = st.length;
          if (e.contains("argument") && e["argument"].is_string()) ev.argument = e["argument"].get<std::string>();
          st.events.push_back(std::move(ev));
        }
      }
      a.states.push_back(std::move(st));
    }
  });
}

}  // namespace engine
