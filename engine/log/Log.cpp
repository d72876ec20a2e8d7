/*
 * Fans each log line out to stderr, an optional file, a bounded history and the registered sinks.
 * Info and Error only pick the level; Write does the delivery, holding one recursive lock from
 * start to end. Everything works on a single process-wide state object. LogCapture builds on the
 * same sinks: it registers one and mutes stderr on construction, and undoes both when destroyed.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

namespace engine {
namespace {

// Lines may come from helper threads (the sound device opening beside the window): one line
// at a time. Recursive, as a sink may log.
struct LogState {
  std::recursive_mutex lock;
  bool echo = true;
  std::ofstream file;
  std::deque<LogLine> recent;
  std::map<int, Log::Sink> sinks;
  int nextSink = 1;
};

// Built on first use, so code that logs during static initialization still finds it constructed.
LogState& State() {
  static LogState s;
  return s;
}

constexpr size_t kRecentLimit = 500;

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  LogLine line{level, std::string(text)};
  const char* prefix = level == LogLevel::Error ? "[error] " : "";
  if (s.echo) std::cerr << prefix << line.text << '\n';
  // Flushed per line, so the file is current even if the process dies soon after.
  if (s.file.is_open()) s.file << prefix << line.text << '\n' << std::flush;
  s.recent.push_back(line);
  if (s.recent.size() > kRecentLimit) s.recent.pop_front();
  auto sinks = s.sinks;  // a sink may remove itself
  // Runs with the lock held, in id order. A sink that logs re-enters Write and gets that line too,
  // so it must not log on every call.
  for (auto& [id, sink] : sinks) sink(line);
}

void Log::SetEchoToStderr(bool on) {
  std::lock_guard<std::recursive_mutex> hold(State().lock);
  State().echo = on;
}

bool Log::SetFile(const std::string& path) {
  auto& s = State();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  // open() fails on a stream that is already open, so the old file goes first; if the new path
  // fails, file logging stays off.
  s.file.close();
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

std::vector<LogLine> Log::Recent(size_t maxLines) {
  std::lock_guard<std::recursive_mutex> hold(State().lock);
  auto& r = State().recent;
  // With 500 lines kept and maxLines 200, start is 300; the comparison keeps the unsigned
  // subtraction from wrapping when fewer are held.
  size_t start = r.size() > maxLines ? r.size() - maxLines : 0;
  return {r.begin() + static_cast<long>(start), r.end()};
}

void Log::ClearRecent() {
  std::lock_guard<std::recursive_mutex> hold(State().lock);
  State().recent.clear();
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  int id = s.nextSink++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard<std::recursive_mutex> hold(State().lock);
  State().sinks.erase(id);
}

// Nested captures must end in reverse order, as each restores the echo setting it found.
LogCapture::LogCapture() : hadEcho_(State().echo) {
  sink_ = Log::AddSink([this](const LogLine& l) { lines_.push_back(l); });
  State().echo = false;
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sink_);
  State().echo = hadEcho_;
}

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}

// Compares the bare text: the "[error] " prefix is added on output and is not part of a stored
// line.
bool LogCapture::Contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text == text) return true;
  return false;
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace engine
