#pragma once
// The logging facade: plain lines and error lines go to stderr and, when set, a log file.
// Tests capture lines through LogCapture and compare exact texts.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Where lines go besides the sinks: stderr (default on) and an optional file.
  static void SetEchoToStderr(bool on);
  static bool SetFile(const std::string& path);  // false when it cannot be opened
  // The last lines, oldest first (kept for dumps and the console overlay).
  static std::vector<LogLine> Recent(size_t maxLines = 200);
  static void ClearRecent();

  using Sink = std::function<void(const LogLine&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every line written while it lives; echo to stderr is muted meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> texts() const;
  bool Contains(std::string_view text) const;  // an exact line
  bool ContainsSubstring(std::string_view part) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int sink_;
  bool hadEcho_;
};

}  // namespace engine
