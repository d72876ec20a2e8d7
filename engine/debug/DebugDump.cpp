/*
 * Holds named JSON providers and capped text journals in one process-wide state that the static
 * methods share. CollectProviders calls the providers to build one object; Append adds a line and
 * drops the oldest once a journal passes its limit.
 */
#include "engine/debug/DebugDump.h"

#include <deque>
#include <map>

namespace engine {
namespace {

struct DumpState {
  std::map<std::string, DebugDump::Provider> providers;
  std::map<std::string, std::deque<std::string>> journals;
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
  // Working on the copy, a provider added or removed during the run counts only from the next
  // collection.
  auto providers = State().providers;  // a provider may register another
  for (auto& [name, fn] : providers) out[name] = fn();
  return out;
}

void DebugDump::Append(const std::string& journal, const std::string& text) {
  auto& lines = State().journals[journal];
  lines.push_back(text);
  // One line in, at most one out, so a journal never holds more than kJournalLimit.
  if (lines.size() > kJournalLimit) lines.pop_front();
}

std::vector<std::string> DebugDump::Journal(const std::string& journal) {
  auto& j = State().journals;
  auto it = j.find(journal);
  // Uses find, so asking for an unknown journal does not create it.
  return it == j.end() ? std::vector<std::string>{} : std::vector<std::string>(it->second.begin(), it->second.end());
}

void DebugDump::ClearJournals() { State().journals.clear(); }

size_t DebugDump::JournalLineCount() {
  size_t n = 0;
  for (const auto& [name, lines] : State().journals) n += lines.size();
  return n;
}

}  // namespace engine
