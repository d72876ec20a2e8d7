#pragma once
// Starts the two analytics services when the game runs on a phone and records named events in
// both. On any other platform nothing is started and events go nowhere. A component on its own
// scene node; Instance is set when that node first becomes active and cleared when it goes.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class LocalAnalytics;

class AnalyticsMgr : public engine::Component {
 public:
  inline static AnalyticsMgr* Instance = nullptr;

  AnalyticsMgr();
  ~AnalyticsMgr() override;

  // Starts both services on a phone; elsewhere does nothing. Returns whether anything started.
  bool Init();
  // The first service: its dependency check decides whether collection goes on.
  bool InitServiceA();
  // The second service: app events with automatic logging and an activation report.
  bool InitServiceB();
  // Records the event in each service that started; dropped by one that did not.
  void LogEvent(const std::string& key);

  bool ServiceAStarted() const;
  bool ServiceBStarted() const;

  // Whether this build runs on a phone; tests may force either answer (nullopt: the real one).
  static bool IsPhonePlatform();
  static void ForcePhonePlatform(std::optional<bool> phone);
  // Where the services keep their files: "analytics" beside the open profile, unless set.
  static void SetFolder(std::optional<std::filesystem::path> folder);
  static std::filesystem::path Folder();

  std::string TypeName() const override { return "AnalyticsMgr"; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<LocalAnalytics> serviceA_;
  std::unique_ptr<LocalAnalytics> serviceB_;
  bool aStarted_ = false;
  bool bStarted_ = false;
};
