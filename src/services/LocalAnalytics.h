#pragma once
// Our stand-in for an analytics service's platform SDK: it keeps what the service would send
// as lines in one file under the player's data folder. The dependency check finds out whether
// that file can be written; events are appended only once the service was started. Owned by
// AnalyticsMgr.
#include <filesystem>
#include <functional>
#include <string>

class LocalAnalytics {
 public:
  inline static const std::string kAvailable = "available";

  explicit LocalAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

  // Checks that the service can record, making its folder where it can; the status is
  // "available" or the reason it is not. The callback runs before the call returns.
  void CheckAndFixDependencies(const std::function<void(const std::string& status)>& done);
  // Starts the service; done receives whether it could (an error text when not).
  void Initialize(const std::function<void(bool ok, const std::string& error)>& done);

  void SetCollectionEnabled(bool on) { collecting_ = on; }
  void SetAutoLogAppEvents(bool on) { autoLog_ = on; }
  // Recorded only while collecting; returns whether the line reached the file.
  bool ActivateApp();
  bool LogEvent(const std::string& name);

  bool collecting() const { return collecting_; }
  bool autoLog() const { return autoLog_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  bool Append(const std::string& line);
  std::filesystem::path file_;
  bool collecting_ = false;
  bool autoLog_ = false;
};
