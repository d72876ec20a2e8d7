#pragma once
// What the game shows a tester or bot about itself: named providers that answer a JSON value
// when a dump is taken, and append-only journals (such as the tips shown so far), each keeping
// its latest kJournalLimit lines so a long session does not pile them up.
// Process-wide; the game registers its providers at start-up and removes them at shut-down.
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class DebugDump {
 public:
  using Provider = std::function<nlohmann::json()>;
  static void SetProvider(const std::string& name, Provider provider);
  static void RemoveProvider(const std::string& name);
  static bool HasProvider(const std::string& name);
  // Every provider's value under its name.
  static nlohmann::json CollectProviders();

  static constexpr size_t kJournalLimit = 500;
  static void Append(const std::string& journal, const std::string& text);
  // Oldest first.
  static std::vector<std::string> Journal(const std::string& journal);
  static void ClearJournals();
  // Lines held over all journals.
  static size_t JournalLineCount();
};

}  // namespace engine
