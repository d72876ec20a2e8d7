#pragma once
// The sliding progress notice: drops in from the top edge, counts a task's bar from the value
// last shown to its current value, holds, and slides back out, then shows the next queued
// notice. One panel under the UI root, always active; Game.taskUpdateItem() finds it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"

class MyBar;

class TaskUpdateItem : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.8f;

  engine::Handle<MyBar> bar;
  engine::Handle<engine::Text> txtTaskInfo;
  float initY = 0;    // resting height (local), off the top edge
  float moveDis = 0;  // own height: how far it slides
  float runTime = 0;
  float waiteTime = 0.5f;
  float jinduTime = 0.5f;
  int step = 0;  // 0 idle or sliding, 1 counting, 2 holding
  float startValue = 0;
  float targrtValue = 0;
  float total = 0;
  std::string taskId;

  void ShowItem(const std::string& _taskId);
  void SetInfo(float current);
  // True from ShowItem until the panel is back at rest.
  bool IsBusy() const { return busy_; }

  std::string TypeName() const override { return "TaskUpdateItem"; }

 protected:
  void OnReady() override;
  void OnUpdate(float dt) override;

 private:
  void Slide(float y, bool out);
  engine::TweenRef slide_;
  bool busy_ = false;
};
