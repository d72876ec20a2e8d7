#pragma once
// The debug console: named commands that take one whole number ("level 5", "coin -20"). The game
// registers its commands at start-up; the window's overlay and the command line execute lines.
// Process-wide through Instance(); tests may use their own object.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ConsoleResult {
  bool ok = false;
  std::string text;  // "ok", or what went wrong ("unknown command: x", "usage: level <int>")
};

struct ConsoleCommand {
  std::string name;
  std::string description;
  std::function<void(int)> action;
};

class DebugConsole {
 public:
  static DebugConsole& Instance();

  // A name is one word without spaces; registering a name again replaces the command.
  // False (and nothing registered) for an empty or spaced name or an empty action.
  bool Register(std::string name, std::string description, std::function<void(int)> action);
  bool Unregister(std::string_view name);
  bool Has(std::string_view name) const;
  // In name order, for the overlay's list.
  std::vector<const ConsoleCommand*> Commands() const;

  // Runs one line: "<name> <int>", extra spaces allowed. "help" lists the commands.
  ConsoleResult Execute(std::string_view line);
  // Runs several lines separated by ';' or new lines (as the command line passes them);
  // returns one result per non-empty line.
  std::vector<ConsoleResult> ExecuteAll(std::string_view lines);

  // The lines executed and their results, oldest first (kept for the overlay).
  struct HistoryEntry {
    std::string line;
    ConsoleResult result;
  };
  const std::vector<HistoryEntry>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }
  void Clear();  // removes every command and the history

 private:
  ConsoleResult Run(std::string_view line);
  std::vector<ConsoleCommand> commands_;
  std::vector<HistoryEntry> history_;
};

}  // namespace engine
