/*
 * Decides whether analytics run at all, starts two LocalAnalytics objects with separate log files
 * in one folder, and sends each event to those that started. OnCreate leads to Init, which starts
 * each service and keeps its outcome in aStarted_ or bStarted_. LogEvent relies on those flags,
 * since the service pointers stay null until Init has run on a phone.
 */
#include "services/AnalyticsMgr.h"

#include "engine/log/Log.h"
#include "profile/ProfileStorage.h"
#include "services/LocalAnalytics.h"

namespace {

// Held in a function so that the value is constructed on first use, whatever the order in which
// other static objects are initialised.
std::optional<bool>& ForcedPhone() {
  static std::optional<bool> forced;
  return forced;
}

std::optional<std::filesystem::path>& ForcedFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

AnalyticsMgr::AnalyticsMgr() = default;

AnalyticsMgr::~AnalyticsMgr() {
  if (Instance == this) Instance = nullptr;
}

bool AnalyticsMgr::IsPhonePlatform() {
  if (ForcedPhone()) return *ForcedPhone();
#if defined(__ANDROID__) || defined(MB_PLATFORM_IOS)
  return true;
#else
  return false;
#endif
}

void AnalyticsMgr::ForcePhonePlatform(std::optional<bool> phone) { ForcedPhone() = phone; }

void AnalyticsMgr::SetFolder(std::optional<std::filesystem::path> folder) { ForcedFolder() = std::move(folder); }

std::filesystem::path AnalyticsMgr::Folder() {
  if (ForcedFolder()) return *ForcedFolder();
  std::filesystem::path profile = ProfileStorage::CurrentPath();
  // A profile without a path gives an empty folder. The services then receive an empty file path,
  // which LocalAnalytics reports as unavailable.
  return profile.empty() ? std::filesystem::path() : profile.parent_path() / "analytics";
}

void AnalyticsMgr::OnCreate() {
  // The first component keeps Instance; a later one does not replace it, and its removal does not
  // clear it.
  if (!Instance) Instance = this;
  Init();
}

void AnalyticsMgr::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool AnalyticsMgr::Init() {
  if (!IsPhonePlatform()) return false;
  // Both results are taken before they are combined, because a direct || would skip the second
  // service whenever the first one started.
  bool a = InitServiceA();
  bool b = InitServiceB();
  return a || b;
}

bool AnalyticsMgr::InitServiceA() {
  std::filesystem::path folder = Folder();
  serviceA_ = std::make_unique<LocalAnalytics>(folder.empty() ? folder : folder / "collection.log");
  aStarted_ = false;
  serviceA_->CheckAndFixDependencies([this](const std::string& status) {
    if (status == LocalAnalytics::kAvailable) {
      engine::Log::Info("Analytics: every dependency is available; collection is on");
      serviceA_->SetCollectionEnabled(true);
      aStarted_ = true;
    } else {
      engine::Log::Error("Analytics: could not resolve all dependencies: " + status);
    }
  });
  // The result is already known here because LocalAnalytics calls back before
  // CheckAndFixDependencies returns.
  return aStarted_;
}

bool AnalyticsMgr::InitServiceB() {
  std::filesystem::path folder = Folder();
  serviceB_ = std::make_unique<LocalAnalytics>(folder.empty() ? folder : folder / "app_events.log");
  bStarted_ = false;
  serviceB_->Initialize([this](bool ok, const std::string& error) {
    if (!ok) {
      engine::Log::Error("Analytics: the app events service did not start: " + error);
      return;
    }
    serviceB_->SetAutoLogAppEvents(true);
    serviceB_->ActivateApp();
    bStarted_ = true;
    engine::Log::Info("Analytics: the app events service started");
  });
  return bStarted_;
}

bool AnalyticsMgr::ServiceAStarted() const { return aStarted_; }

bool AnalyticsMgr::ServiceBStarted() const { return bStarted_; }

void AnalyticsMgr::LogEvent(const std::string& key) {
  if (bStarted_) serviceB_->LogEvent(key);
  if (aStarted_) serviceA_->LogEvent(key);
}
