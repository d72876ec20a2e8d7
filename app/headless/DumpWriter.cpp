#include "app/headless/DumpWriter.h"

#include "app/GameSession.h"
#include "engine/debug/DebugDump.h"
#include "engine/json/JsonParse.h"
#include "engine/log/Log.h"
#include "engine/storage/ProfileDatabase.h"

namespace mbapp {

nlohmann::json BuildDump(GameSession& session) {
  using nlohmann::json;
  json out = json::object();
  json prefs = json::object();
  json save = json::object();
  if (session.running()) {
    for (auto& e : session.database().prefs().All()) {
      if (auto* i = std::get_if<int>(&e.value))
        prefs[e.key] = *i;
      else
        prefs[e.key] = std::get<std::string>(e.value);
    }
    auto& saves = session.database().saves();
    for (auto& key : saves.Keys()) {
      std::string text = saves.Get(key).value_or("");
      // A record that does not parse is shown as its text; its broken bytes become U+FFFD when
      // the dump is written, so whatever the profile holds, the dump still comes out.
      json parsed;
      engine::JsonError error;
      save[key] = engine::ParseJson(text, parsed, error) ? std::move(parsed) : json(text);
    }
  }
  out["prefs"] = prefs;
  out["save"] = save;
  out["tips"] = engine::DebugDump::Journal("tips");
  json log = json::array();
  for (auto& line : engine::Log::Recent(200))
    log.push_back((line.level == engine::LogLevel::Error ? "[error] " : "") + line.text);
  out["log"] = log;
  out["screens"] = json::array();
  out["state"] = "empty";
  // The game's own providers ("screens", "state", and whatever else it describes) come last
  // so they replace the defaults above.
  json provided = engine::DebugDump::CollectProviders();
  for (auto it = provided.begin(); it != provided.end(); ++it) out[it.key()] = *it;
  return out;
}

}  // namespace mbapp
