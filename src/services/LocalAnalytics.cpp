/*
 * Appends timestamped lines to a local text file in place of a remote service. A writability check
 * comes first, and nothing is recorded until collecting_ is on, which Initialize does itself on
 * success.
 */
#include "services/LocalAnalytics.h"

#include <fstream>
#include <system_error>

#include "core/DateUtils.h"

namespace fs = std::filesystem;

void LocalAnalytics::CheckAndFixDependencies(const std::function<void(const std::string& status)>& done) {
  std::string status = kAvailable;
  if (file_.empty()) {
    status = "no data folder (the profile lives in memory)";
  } else {
    std::error_code ec;
    if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
    // Append mode creates the file if needed and keeps the lines it already holds, so the check
    // can be repeated on an existing log.
    std::ofstream probe(file_, std::ios::app);
    if (ec || !probe) status = "cannot write " + file_.string() + (ec ? ": " + ec.message() : std::string());
  }
  if (done) done(status);
}

void LocalAnalytics::Initialize(const std::function<void(bool ok, const std::string& error)>& done) {
  bool ok = false;
  std::string error;
  // The callback runs before this call returns, so capturing the locals by reference is sound.
  CheckAndFixDependencies([&](const std::string& status) {
    ok = status == kAvailable;
    if (!ok) error = status;
  });
  if (ok) collecting_ = true;
  if (done) done(ok, error);
}

bool LocalAnalytics::Append(const std::string& line) {
  if (!collecting_ || file_.empty()) return false;
  std::ofstream out(file_, std::ios::app);
  if (!out) return false;
  out << DateUtils::GetCurrentSecond() << '\t' << line << '\n';
  // Flushing makes a failed write show up in the result instead of being lost when the stream
  // closes.
  return static_cast<bool>(out.flush());
}

bool LocalAnalytics::ActivateApp() { return Append("activate_app"); }

bool LocalAnalytics::LogEvent(const std::string& name) { return Append("event\t" + name); }
