/*
 * Turns typed lines into calls on registered actions and into results that can be shown. Execute
 * passes a line to Run, which splits it, answers a lone "help" itself, finds the command, parses
 * its number and calls the action; the line and its outcome then join a history capped at
 * kHistoryLimit. ExecuteAll cuts a longer text into lines and sends each non-blank one through
 * Execute, so a batch fills the history too.
 */
#include "engine/console/DebugConsole.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace engine {

namespace {

constexpr size_t kHistoryLimit = 100;

// Compared by hand because std::isspace is undefined for negative char values, which the bytes of
// UTF-8 text can be.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words are views into line, so they last only as long as the caller's text. Trailing spaces
// leave an empty stretch at the end, which the start check drops.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

enum class ParseOutcome { Ok, NotANumber, OutOfRange };

// from_chars takes a minus sign but no plus, so one leading '+' is removed first: "+5" gives 5,
// "++5" is not a number.
ParseOutcome ParseInt(std::string_view text, int& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return ParseOutcome::NotANumber;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc::result_out_of_range) return ParseOutcome::OutOfRange;
  // The parse must reach the end of the word; otherwise "5x" and "1.5" would run as 5 and 1.
  if (ec != std::errc() || end != text.data() + text.size()) return ParseOutcome::NotANumber;
  return ParseOutcome::Ok;
}

}  // namespace

DebugConsole& DebugConsole::Instance() {
  static DebugConsole console;
  return console;
}

bool DebugConsole::Register(std::string name, std::string description, std::function<void(int)> action) {
  // A name with a space in it could never match, since Run compares it with a single word.
  if (name.empty() || !action || std::any_of(name.begin(), name.end(), IsSpace)) return false;
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](auto& c) { return c.name == name; });
  if (it != commands_.end()) {
    it->description = std::move(description);
    it->action = std::move(action);
  } else {
    commands_.push_back({std::move(name), std::move(description), std::move(action)});
  }
  return true;
}

bool DebugConsole::Unregister(std::string_view name) {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](auto& c) { return c.name == name; });
  if (it == commands_.end()) return false;
  commands_.erase(it);
  return true;
}

bool DebugConsole::Has(std::string_view name) const {
  return std::any_of(commands_.begin(), commands_.end(), [&](auto& c) { return c.name == name; });
}

// The pointers lead into commands_, so use them before the next Register, Unregister or Clear.
std::vector<const ConsoleCommand*> DebugConsole::Commands() const {
  std::vector<const ConsoleCommand*> out;
  for (auto& c : commands_) out.push_back(&c);
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

ConsoleResult DebugConsole::Execute(std::string_view line) {
  // The entry is added after the action returns, so lines that an action executes itself stand
  // before its own line.
  ConsoleResult result = Run(line);
  history_.push_back({std::string(line), result});
  if (history_.size() > kHistoryLimit) history_.erase(history_.begin());
  return result;
}

std::vector<ConsoleResult> DebugConsole::ExecuteAll(std::string_view lines) {
  std::vector<ConsoleResult> results;
  size_t start = 0;
  // With "a 1;b 2" start goes 0, 4, 8 and stops past size 7. A text ending in ';' gets one more
  // pass over an empty piece, which is skipped below.
  while (start <= lines.size()) {
    size_t end = lines.find_first_of(";\n", start);
    if (end == std::string_view::npos) end = lines.size();
    std::string_view one = lines.substr(start, end - start);
    if (!SplitWords(one).empty()) results.push_back(Execute(one));
    start = end + 1;
  }
  return results;
}

ConsoleResult DebugConsole::Run(std::string_view line) {
  auto words = SplitWords(line);
  if (words.empty()) return {false, "empty command"};
  // Only the bare word is built in; "help 3" goes on to the lookup like any other name.
  if (words[0] == "help" && words.size() == 1) {
    std::string text;
    for (auto* c : Commands()) {
      if (!text.empty()) text += '\n';
      text += c->name + " <int>";
      if (!c->description.empty()) text += "  " + c->description;
    }
    return {true, text.empty() ? "no commands" : text};
  }
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](auto& c) { return c.name == words[0]; });
  if (it == commands_.end()) return {false, "unknown command: " + std::string(words[0])};
  std::string usage = "usage: " + it->name + " <int>";
  if (words.size() != 2) return {false, usage};
  int value = 0;
  switch (ParseInt(words[1], value)) {
    case ParseOutcome::NotANumber:
      return {false, usage};
    case ParseOutcome::OutOfRange:
      return {false, "out of range: " + std::string(words[1]) + " (" + usage + ")"};
    case ParseOutcome::Ok:
      break;
  }
  // Copy the action: a command may re-register or remove itself while it runs.
  auto action = it->action;
  // The name is copied too, because the handlers below read it after the action may have changed
  // commands_ and left the iterator invalid.
  std::string name = it->name;
  try {
    action(value);
  } catch (const std::exception& e) {
    return {false, name + " failed: " + e.what()};
  } catch (...) {
    return {false, name + " failed"};
  }
  return {true, "ok"};
}

void DebugConsole::Clear() {
  commands_.clear();
  history_.clear();
}

}  // namespace engine
