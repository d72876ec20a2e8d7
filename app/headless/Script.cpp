/*
 * Turns script text into a list of commands without touching the game. Each line is split into
 * words, the first word picks the command, and the rest are checked for count, form and range.
 * Parsing stops at the first bad line and reports its number. The commands before that line stay
 * in the result, so a caller must look at `error` before running them.
 */
#include "app/headless/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace mbapp {
namespace {

// Splits on blanks; a double-quoted part (with \" and \\ escapes) is one word.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::vector<bool>& quoted, std::string& err) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    // Tested only where a word starts, so "a#b" stays one word while "a #b" drops the rest of the
    // line.
    if (line[i] == '#') break;
    std::string word;
    // Quotes count only at the start of a word too. An empty pair gives an empty word, which is
    // why callers cannot take a word to have a first character.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          // The character after a backslash is taken as it is, so \n gives the letter n and not a
          // line break.
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        err = "unterminated quoted text";
        return false;
      }
      out.push_back(word);
      quoted.push_back(true);
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
      out.push_back(word);
      // `quoted` grows in step with `out`, one flag per word, so the same index serves both.
      quoted.push_back(false);
    }
  }
  return true;
}

bool ParseInt(const std::string& s, int64_t& v) {
  // Reaching the end of the text is part of the test, so "12x" is refused. A number too large for
  // 64 bits fails through `ec`, and a leading plus sign is not accepted.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseSeconds(std::string s, double& v) {
  // The plus sign is optional here; the clock command insists on it before calling.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  try {
    size_t used = 0;
    v = std::stod(s, &used);
    // `stod` also reads "inf" and "nan", which the finite test refuses. Empty text makes it throw,
    // which ends as false.
    return used == s.size() && std::isfinite(v) && v >= 0;
  } catch (...) {
    return false;
  }
}

// "usage: wait SECONDS (at most 86400)" when the value is out of range.
std::string Limited(const char* usage, double limit) {
  // The cast drops the decimals that `to_string` would print for a double, so the clock limit
  // reads 3155760000.
  return std::string("usage: ") + usage + " (at most " + std::to_string(static_cast<int64_t>(limit)) + ")";
}

}  // namespace

std::string ScriptError::Describe() const { return "line " + std::to_string(line) + ": " + message; }

ParsedScript ParseScript(const std::string& source) {
  ParsedScript out;
  std::istringstream in(source);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](std::string msg) {
    // Stamps the current line number and returns a copy of the result, so each failing branch can
    // return in one statement.
    out.error = ScriptError{lineNo, std::move(msg)};
    return out;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // `getline` removes the line feed alone, so a script with Windows line ends would keep a
    // carriage return in its last word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<std::string> w;
    std::vector<bool> q;
    std::string err;
    if (!Tokenize(raw, w, q, err)) return fail(err + " in \"" + raw + "\"");
    // Blank and comment lines make no command but have been counted, so reported numbers match the
    // file.
    if (w.empty()) continue;
    ScriptCommand c{};
    c.line = lineNo;
    c.text = raw;
    const std::string& cmd = w[0];
    auto want = [&](size_t n, const char* usage) -> bool {
      // `n` leaves out the command word itself. This check must come first in each condition,
      // because the words after it are read by index.
      if (w.size() != n + 1) {
        err = std::string("usage: ") + usage;
        return false;
      }
      return true;
    };
    if (cmd == "tap") {
      if (!want(1, "tap NAME")) return fail(err);
      c.kind = ScriptCommand::Kind::Tap;
      c.names = {w[1]};
    } else if (cmd == "tapif") {
      if (!want(1, "tapif NAME")) return fail(err);
      c.kind = ScriptCommand::Kind::TapIfShown;
      c.names = {w[1]};
    } else if (cmd == "drag") {
      if (!want(2, "drag NAME NAME")) return fail(err);
      c.kind = ScriptCommand::Kind::Drag;
      c.names = {w[1], w[2]};
    } else if (cmd == "wait") {
      if (!want(1, "wait SECONDS") || !ParseSeconds(w[1], c.seconds)) return fail("usage: wait SECONDS");
      if (c.seconds > kMaxWaitSeconds) return fail(Limited("wait SECONDS", kMaxWaitSeconds));
      c.kind = ScriptCommand::Kind::Wait;
    } else if (cmd == "frames") {
      if (!want(1, "frames N") || !ParseInt(w[1], c.number) || c.number < 0) return fail("usage: frames N");
      if (c.number > kMaxFrames) return fail(Limited("frames N", static_cast<double>(kMaxFrames)));
      c.kind = ScriptCommand::Kind::Frames;
    } else if (cmd == "clock") {
      // The empty test guards the look at the first character, since a quoted "" is a valid word.
      if (!want(1, "clock +SECONDS") || w[1].empty() || w[1][0] != '+' || !ParseSeconds(w[1], c.seconds))
        return fail("usage: clock +SECONDS");
      if (c.seconds > kMaxClockSeconds) return fail(Limited("clock +SECONDS", kMaxClockSeconds));
      c.kind = ScriptCommand::Kind::Clock;
    } else if (cmd == "console") {
      // Parsed as 64 bits and then held to 32, so 3000000000 is read correctly and refused instead
      // of wrapping.
      if (!want(2, "console NAME INT") || !ParseInt(w[2], c.number) || c.number < INT32_MIN || c.number > INT32_MAX)
        return fail("usage: console NAME INT");
      c.kind = ScriptCommand::Kind::Console;
      c.names = {w[1]};
    } else if (cmd == "restart") {
      if (!want(0, "restart")) return fail(err);
      c.kind = ScriptCommand::Kind::Restart;
    } else if (cmd == "pref") {
      if (!want(2, "pref KEY VALUE (an integer, or a text in double quotes)")) return fail(err);
      c.kind = ScriptCommand::Kind::Pref;
      c.names = {w[1]};
      // The quotes choose the type: pref k "5" stores a text, pref k 5 a number. `stringValue`
      // stays unset for a number, which tells the two apart later.
      if (q[2]) {
        c.stringValue = w[2];
      } else if (!ParseInt(w[2], c.number) || c.number < INT32_MIN || c.number > INT32_MAX) {
        return fail("pref value must be a 32-bit integer or a text in double quotes");
      }
    } else if (cmd == "dump") {
      if (!want(1, "dump FILE")) return fail(err);
      c.kind = ScriptCommand::Kind::Dump;
      c.names = {w[1]};
    } else if (cmd == "screenshot") {
      if (!want(1, "screenshot FILE")) return fail(err);
      c.kind = ScriptCommand::Kind::Screenshot;
      c.names = {w[1]};
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    out.commands.push_back(std::move(c));
  }
  return out;
}

}  // namespace mbapp
