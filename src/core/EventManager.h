#pragma once
// Registry of named events: a screen or manager fires an event by name without knowing who handles it.
// Events whose callback takes an object array and events without arguments live in two maps.
// A plain singleton that lives for the whole run; every outcome is reported on the log.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "core/Singleton.h"

struct EVENT_DEFINE {
  inline static const std::string GAME_START = "GAME_START";
};

class EventManager : public Singleton<EventManager> {
 public:
  void Register(const std::string& key, EventMgr eventMgr);
  void Register(const std::string& key, EventMgrNull eventMgr);
  void UnRegister(const std::string& key);
  void ClearAll();
  bool IsRegisterName(const std::string& key) const;
  bool IsRegisterFunc(const EventMgr& eventMgr) const;
  bool IsRegisterFunc(const EventMgrNull& eventMgr) const;
  void Invoke(const std::string& key, const std::vector<std::any>& param);
  void Invoke(const std::string& key);
  void Pause() { IsPause = true; }
  void Resume() { IsPause = false; }

 private:
  bool IsPause = false;
  std::map<std::string, EventMgr> EventListerDict;
  std::map<std::string, EventMgrNull> EventNullListerDict;
};
