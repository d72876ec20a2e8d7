#include "engine/debug/DebugDump.h"

#include <map>

namespace engine {
namespace {

struct DumpState {
  std::map<std::string, DebugDump::Provider> providers;
  std::map<std::string, std::vector<std::string>> journals;
};

DumpState& State() {
  static DumpState s;
  return s;
}

}  // namespace

void DebugDump::SetProvider(const std::string& name, Provider provider) {
  State().providers[name] = std::move(provider);
}
void DebugDump::RemoveProvider(const std::string& name) { State().providers.erase(name); }
bool DebugDump::HasProvider(const std::string& name) { return State().providers.count(name) > 0; }

nlohmann::json DebugDump::CollectProviders() {
  nlohmann::json out = nlohmann::json::object();
  auto providers = State().providers;  // a provider may register another
  for (auto& [name, fn] : providers) out[name] = fn();
  return out;
}

void DebugDump::Append(const std::string& journal, const std::string& text) {
  State().journals[journal].push_back(text);
}

std::vector<std::string> DebugDump::Journal(const std::string& journal) {
  auto& j = State().journals;
  auto it = j.find(journal);
  return it == j.end() ? std::vector<std::string>{} : it->second;
}

void DebugDump::ClearJournals() { State().journals.clear(); }

}  // namespace engine
