/*
 * Registers, removes and fires named callbacks held in two maps, one for callbacks taking an
 * argument array and one for those taking none. The maps are independent, so one key can sit in
 * both, and the Invoke overload picks which is searched. Outcomes other than a successful
 * registration or call are logged.
 */
#include "core/EventManager.h"

#include "engine/log/Log.h"

using engine::Log;

void EventManager::Register(const std::string& key, EventMgr eventMgr) {
  if (EventListerDict.count(key)) {
    Log::Error("Key:" + key + "已存在！");
    return;
  }
  EventListerDict.emplace(key, std::move(eventMgr));
}

void EventManager::Register(const std::string& key, EventMgrNull eventMgr) {
  if (EventNullListerDict.count(key)) {
    Log::Error("Key:" + key + "已存在！");
    return;
  }
  EventNullListerDict.emplace(key, std::move(eventMgr));
}

void EventManager::UnRegister(const std::string& key) {
  // The argument map is tried first and the other only if nothing was erased there. A key held by
  // both therefore needs two calls to disappear completely.
  if (EventListerDict.erase(key)) {
    Log::Info("移除事件：" + key);
  } else if (!EventNullListerDict.erase(key)) {
    Log::Error("Key:" + key + "不存在！");
  }
}

void EventManager::ClearAll() {
  EventListerDict.clear();
  Log::Info("清空注册事件！");
  EventNullListerDict.clear();
  Log::Info("清空注册事件！");
}

bool EventManager::IsRegisterName(const std::string& key) const {
  if (EventListerDict.count(key) || EventNullListerDict.count(key)) {
    Log::Info("事件：" + key + "已注册！");
    return true;
  }
  Log::Info("事件：" + key + "未注册！");
  return false;
}

namespace {

template <class Map, class Fn>
bool HoldsValue(const Map& map, const Fn& fn) {
  // Equality compares callback identity, so only copies of the registered object match; wrapping
  // the same function again does not. The scan is linear.
  for (const auto& [key, value] : map)
    if (value == fn) return true;
  return false;
}

bool Report(bool found) {
  Log::Info(found ? "事件已注册！" : "事件未注册！");
  return found;
}

}  // namespace

bool EventManager::IsRegisterFunc(const EventMgr& eventMgr) const {
  return Report(HoldsValue(EventListerDict, eventMgr));
}

bool EventManager::IsRegisterFunc(const EventMgrNull& eventMgr) const {
  return Report(HoldsValue(EventNullListerDict, eventMgr));
}

void EventManager::Invoke(const std::string& key, const std::vector<std::any>& param) {
  // Events fired while paused are dropped, not queued for Resume.
  if (IsPause) {
    Log::Error("所有事件已暂停！");
    return;
  }
  if (auto it = EventListerDict.find(key); it != EventListerDict.end()) {
    EventMgr callback = it->second;  // the handler may unregister itself
    callback(param);
    return;
  }
  Log::Error("事件：" + key + (EventNullListerDict.count(key) ? "没有参数！" : "未注册！"));
}

void EventManager::Invoke(const std::string& key) {
  if (IsPause) {
    Log::Error("所有事件已暂停！");
    return;
  }
  if (auto it = EventNullListerDict.find(key); it != EventNullListerDict.end()) {
    // The copy shares ownership of the function, keeping it alive if the handler erases its own
    // entry.
    EventMgrNull callback = it->second;
    callback();
    return;
  }
  Log::Error("事件：" + key + (EventListerDict.count(key) ? "需要参数！" : "未注册！"));
}
